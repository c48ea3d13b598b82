// The errors of the core binding. Each is an exception whose what() is the text the start-up
// error screen shows:
//  - CoreLoadError: the library file or one of its exports could not be loaded (loader's text);
//  - CoreStateError: a record size differs ("Bad state: Native struct #N has size S but
//    Skyreckon expects E");
//  - CoreArgumentError: nocta_reduce_sight reported a failure.
// The core reporting more twilight windows or chosen stars than its record holds is a
// std::out_of_range.
#pragma once

#include <stdexcept>

namespace skyreckon::binding {

// The library file or one of its exports could not be loaded; what() is the loader's text.
class CoreLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record layout of the library differs from the one this program was compiled with.
// what() is "Bad state: Native struct #N has size S but Skyreckon expects E".
class CoreStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A core call refused its arguments, e.g. "nocta_reduce_sight failed (-2) for body 34".
class CoreArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace skyreckon::binding
