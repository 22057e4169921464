#include "support/Test.h"

#include <filesystem>

namespace Support {
namespace {

HKEY CreateKey(HKEY root, const char* key)
{
    HKEY opened = nullptr;
    RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr);
    return opened;
}

void SetValue(HKEY root, const char* key, const char* name, DWORD type, const void* data, size_t size)
{
    const HKEY opened = CreateKey(root, key);
    RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(opened);
}

}  // namespace

RegistrySandbox::RegistrySandbox(HKEY predefined) : predefined(predefined)
{
    root = CreateKey(HKEY_CURRENT_USER, ("Software\\LumaroTests\\" + std::to_string(GetCurrentProcessId())).c_str());
    RegDeleteTreeA(root, nullptr);
    RegOverridePredefKey(predefined, root);
}

RegistrySandbox::~RegistrySandbox()
{
    RegOverridePredefKey(predefined, nullptr);
    RegDeleteTreeA(root, nullptr);
    RegDeleteKeyA(root, "");
    RegCloseKey(root);
}

void RegistrySandbox::CopyTree(const char* key)
{
    const HKEY target = CreateKey(root, key);
    RegOverridePredefKey(predefined, nullptr);
    RegCopyTreeA(predefined, key, target);
    RegOverridePredefKey(predefined, root);
    RegCloseKey(target);
}

void RegistrySandbox::SetText(const char* key, const char* name, const std::string& value)
{
    SetValue(root, key, name, REG_SZ, value.c_str(), value.size() + 1);
}

void RegistrySandbox::SetNumber(const char* key, const char* name, DWORD value)
{
    SetValue(root, key, name, REG_DWORD, &value, sizeof value);
}

std::string AppDataFolder()
{
    return PathOf("appdata\\Brenvaldt\\Lumaro");
}

std::string TakeLog()
{
    // The writers' own mutex: they open the file without sharing.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, "QtxLogRightMutexName");
    WaitForSingleObject(mutex, INFINITE);
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Wide(PathOf("appdata")))) {
        if (entry.path().extension() == ".log")
            text += Read(Narrow(entry.path().wstring()));
    }
    ReleaseMutex(mutex);
    CloseHandle(mutex);

    static size_t taken = 0;
    return text.substr(std::min(std::exchange(taken, text.size()), text.size()));
}

std::string Thrown(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

}  // namespace Support

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const HostRuntime runtime;

    // Tests run side by side, so each has a log and temporary files of its own.
    RegistrySandbox user(HKEY_CURRENT_USER);
    user.SetText("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", "Local AppData",
                 PathOf("appdata"));
    CreateDirectoryA(PathOf("appdata").c_str(), nullptr);
    CreateDirectoryA(PathOf("temp").c_str(), nullptr);
    SetEnvironmentVariableA("TMP", PathOf("temp").c_str());
    return RUN_ALL_TESTS();
}
