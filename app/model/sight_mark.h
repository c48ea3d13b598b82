// Mark: the moment of a sight recorded with one press. The hour, minute and second of the
// corrected clock (the device's UTC plus the clock correction, whole seconds) become the sight's
// time texts, exactly as if typed; one level of undo gives the texts from before the mark back,
// until the navigator types in that sight's fields.
#pragma once

#include <QtCore/qstring.h>

#include <array>
#include <cstdint>
#include <optional>

namespace skyreckon::model {

// Hour, minute and second texts of a sight time.
using TimeTexts = std::array<QString, 3>;

// The two-digit hour, minute and second of the UTC time of day at these Unix seconds (before 1970
// too: the time of day is never negative).
TimeTexts timeTextsAt(std::int64_t unixSeconds);

// "19:04:37": the marked time as the confirmation reads it.
QString markedTimeText(const TimeTexts& texts);

// The undo of one sight's last mark.
class MarkUndo {
public:
    // A mark replaced these texts.
    void remember(const TimeTexts& before) { m_before = before; }
    // Typing in the sight drops the undo.
    void drop() { m_before.reset(); }
    // The texts from before the mark, once; absent when there is nothing to undo.
    std::optional<TimeTexts> take() {
        std::optional<TimeTexts> before = std::move(m_before);
        m_before.reset();
        return before;
    }

private:
    std::optional<TimeTexts> m_before;
};

}  // namespace skyreckon::model
