// The main of the test programs that need nothing more than the offscreen set-up: linked as an
// object, so it takes the place of gtest's own main.
#include "test_support/test_support.h"

int main(int argc, char** argv) {
    return skyreckon::testsupport::runTests(argc, argv);
}
