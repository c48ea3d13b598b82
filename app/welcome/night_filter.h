// The animation in night mode: every pixel's brightness mapped onto red, so that the animation
// keeps the navigator's night vision like the rest of the program. A pixel of full brightness
// becomes red 230; green and blue become 0; transparency is kept.
#pragma once

class QImage;

namespace skyreckon::welcome {

// Maps the image's pixels onto red in place. Works on 32-bit RGB and premultiplied ARGB images
// (what the painter draws into); other formats are converted to premultiplied ARGB first.
void applyNightFilter(QImage& image);

}  // namespace skyreckon::welcome
