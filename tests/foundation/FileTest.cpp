/*
 * Runs the file functions against real files and folders below PathOf and looks at what is left on
 * disk. FilesBelow lists a tree and LinkFolder adds a link to one, so that the tests can compare
 * whole folder contents and check that deletion stays inside the tree.
 */
#include "foundation/File.h"
#include "foundation/FileFinder.h"
#include "foundation/Path.h"
#include "support/Test.h"

using namespace BRV::Utilities;

namespace {

std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> paths;
    FileFinder finder(Wide(PathOf(folder)), L"*", FileFinder::kFiles);
    while (const auto entry = finder.Next())
        paths.push_back(Narrow(entry->path).substr(PathOf(folder).size() + 1));
    return paths;
}

// Wine shows a Unix link to a folder as a reparse point, and has no call that makes one.
bool LinkFolder(const char* target, const char* link)
{
    // Success is judged by the link appearing, not by the program's result. The target is resolved
    // from the link's own folder, hence "../outside".
    StartProgram("/bin/ln -s "s + target + " " + link);
    return WaitFor([&] { return Exists(link); });
}

}  // namespace

TEST(File, LoadsWholeFilesOrNothing)
{
    const FileDeleter temporary(File::SaveTempFile("a\0b"sv));
    EXPECT_EQ(Path::GetFileName(temporary.GetPath()).size(), 9u);
    EXPECT_EQ(File::LoadFile(temporary.GetPath()), "a\0b"s);
    EXPECT_FALSE(File::LoadFile(PathOf("missing")));

    // Sparse, and 3 bytes long to whoever takes sizes modulo 2^32.
    UniqueHandle file(CreateFileA(temporary.GetPath().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // The parts are low 3 and high 1, so the size is 2^32 + 3 = 4294967299 bytes.
    ASSERT_TRUE(SetFilePointerEx(file.get(), {{3, 1}}, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
    file.reset();
    EXPECT_FALSE(File::LoadFile(temporary.GetPath()));

    ASSERT_TRUE(File::SaveFile("", temporary.GetPath()));
    EXPECT_FALSE(File::LoadFile(temporary.GetPath()));
}

TEST(File, SavesAtomically)
{
    const std::string target = PathOf("out\\target");
    EXPECT_FALSE(File::SaveAtomically("new", target));
    Write(target, "old");
    {
        // While this reader is open the replacement must fail and leave the old text in place.
        const File reader(target);
        EXPECT_FALSE(File::SaveAtomically("new", target));
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_TRUE(File::SaveAtomically("new", target));
    EXPECT_EQ(Read(target), "new");
    EXPECT_THAT(FilesBelow("out"), ElementsAre("target")) << "no draft is left behind";
}

TEST(File, FindsAndDeletesATreeWithoutLeavingIt)
{
    for (const char* name : {"tree\\top", "tree\\b\\2", "tree\\A\\1", "tree\\c\\d\\3", "outside\\precious"})
        Write(PathOf(name), "x");
    // A folder's own files come before its subfolders, and the subfolders are sorted without
    // regard to case.
    EXPECT_THAT(FilesBelow("tree"), ElementsAre("top", "A\\1", "b\\2", "c\\d\\3"));
    EXPECT_FALSE(File::CreateDirectory(PathOf("tree\\top")));

    EXPECT_FALSE(File::DeleteDirectory(""));
    // In code page 932 the yen sign becomes a backslash, and the second byte of the kanji is one.
    for (const wchar_t* name : {L"..\u00A5..\u00A5outside", L"表", L"..b"})
        ASSERT_TRUE(CreateDirectoryW((L"tree\\c\\"s + name).c_str(), nullptr));
    // Read as narrow text, the first name becomes "..\..\outside", which leads from tree\c to the
    // folder that must survive.
    EXPECT_TRUE(File::DeleteDirectory(PathOf("tree\\c")));
    EXPECT_TRUE(Exists(PathOf("tree\\b\\2")));
    ASSERT_TRUE(LinkFolder("../outside", "tree/link"));
    File::DeleteDirectory(PathOf("tree"));
    EXPECT_FALSE(Exists(PathOf("tree\\A")));
    EXPECT_TRUE(Exists(PathOf("outside\\precious")));
}
