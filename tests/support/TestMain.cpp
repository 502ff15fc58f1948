// GoogleTest entry with the Qt application object the code under test expects.
#include "platform/core/TDateTime.h"

#include <gtest/gtest.h>
#ifdef VIREO_GUI_TESTS
#include <QApplication>
using App = QApplication;
#else
#include <QCoreApplication>
using App = QCoreApplication;
#endif

int main(int argc, char** argv) {
  FixarFusoHorarioDoProcesso();  // as the program runs
  ::testing::InitGoogleTest(&argc, argv);
#ifdef VIREO_GUI_TESTS
  // Windows are tested without a display, also while CTest lists the cases.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  App app(argc, argv);
  return RUN_ALL_TESTS();
}
