// What every test file includes.
#pragma once

#include "support/Host.h"
#include "support/HttpServer.h"
#include "support/Tiles.h"

#include <gmock/gmock.h>

namespace Support {

// A private registry key that stands in for HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE in this process.
class RegistrySandbox {
public:
    explicit RegistrySandbox(HKEY predefined);
    ~RegistrySandbox();

    void SetText(const char* key, const char* name, const std::string& value);
    void SetNumber(const char* key, const char* name, DWORD value);
    // Brings over a key of the real registry that the system needs.
    void CopyTree(const char* key);

private:
    HKEY predefined;
    HKEY root = nullptr;
};

// The library's folder in the local application data, which for a test lies in the test's own folder.
std::string AppDataFolder();

// What has been logged since the last call.
std::string TakeLog();

// The text of the exception that `action` throws; empty when it throws none.
std::string Thrown(const std::function<void()>& action);

}  // namespace Support

using namespace Support;
using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
