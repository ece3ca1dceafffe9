// Whole-file reads with a size cap: what is refused, and that nothing of a
// refused file reaches the caller.
#include "platform/os/file_read.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using platform::ReadFailure;

TEST(FileRead, ReadsARegularFileUpToTheCap)
{
    platform::test::ScratchFolder folder;
    const std::string file = folder.file("eight.bin");
    std::ofstream(file, std::ios::binary) << std::string("12345678");
    // "old" checks that a read replaces the buffer instead of appending to it. A cap of 8 for an
    // 8-byte file shows that a file of exactly the cap is read.
    std::string bytes = "old";
    const platform::FileReadResult read = platform::readWholeFile(file, 8, bytes);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.size, 8u);
    EXPECT_EQ(bytes, "12345678");
}

TEST(FileRead, RefusesWhatIsNoFileOrTooLarge)
{
    platform::test::ScratchFolder folder;
    const std::string nine = folder.file("nine.bin");
    std::ofstream(nine, std::ios::binary) << std::string("123456789");
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A sparse file far beyond the cap costs no disk space.
    const std::string huge = folder.file("huge.bin");
    std::ofstream(huge, std::ios::binary).put('x');
    // resize_file extends the one-byte file to 8 GiB (1 << 33) without writing its data.
    std::filesystem::resize_file(huge, std::uint64_t(1) << 33);

    const struct {
        std::string path;
        std::uint64_t cap;
        ReadFailure failure;
    } cases[] = {
        {folder.file("missing.bin"), 100, ReadFailure::Missing},
        {folder.path().string(), 100, ReadFailure::NotAFile},
        {fifo, 100, ReadFailure::NotAFile}, // and does not wait for a writer
        {nine, 8, ReadFailure::TooLarge},
        {huge, std::uint64_t(64) << 20, ReadFailure::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting from "old", the empty buffer shows that a refused read clears it rather than
        // leaving it as it was.
        std::string bytes = "old";
        const platform::FileReadResult read = platform::readWholeFile(c.path, c.cap, bytes);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_TRUE(bytes.empty());
    }
    std::string bytes;
    // A refused read still reports the file's size: 8 GiB here, above the 64 MiB cap.
    EXPECT_EQ(platform::readWholeFile(huge, std::uint64_t(64) << 20, bytes).size, std::uint64_t(1) << 33);
    EXPECT_EQ(platform::capText(std::uint64_t(64) << 20), "64 MiB");
}
