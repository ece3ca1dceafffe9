// main() of the tests that need Sheetsmith's own application object (its
// event barrier and its German toolkit texts) in place of a plain QApplication.
#include "designer/qt/sheetsmith_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    designer::SheetsmithApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
