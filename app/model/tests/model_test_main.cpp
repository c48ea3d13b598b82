#include "model_test_support.h"

int main(int argc, char** argv) {
    return runModelTests(argc, argv);
}
