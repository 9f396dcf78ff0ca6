// Runs GoogleTest inside the picker's own application object, so that widget tests see
// how errors escaping a handler are reported.
#include <gtest/gtest.h>

#include "picker/application.h"

int main(int argc, char** argv) {
  picker::PickerApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
