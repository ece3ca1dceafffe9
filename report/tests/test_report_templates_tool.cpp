// make-report-templates run as a developer runs it: the templates that ship
// are the ones it writes today.
#include "platform/os/program_folder.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The templates that ship are the ones the tool writes today, and they carry
// what a signed report needs besides the results.
TEST(ReportTemplatesTool, ShippedTemplatesAreWhatTheToolWrites)
{
    platform::test::ScratchFolder folder;
    const std::string command = "'" + platform::programFolder() + "/make-report-templates' '" + folder.path().string() +
                                "' >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"Ovalix-Graphic-Template.slz", "Ovalix-Value-Template.slz"}) {
        SCOPED_TRACE(name);
        const std::string written = platform::test::readWholeFile(folder.file(name));
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(platform::test::readWholeFile(std::string(KELVA_TEST_DATA) + "/../../../data/" + name), written)
            << "data/ is out of date: run make-report-templates data";
        for (const char* key : {"{MG}", "{SC}", "{MAXD}", "{MIND}", "{UTOL}", "{LTOL}", "{AUDITOR}", "{DEPART}"})
            EXPECT_NE(written.find(key), std::string::npos) << key;
    }
}
