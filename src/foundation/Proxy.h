// The proxy that every web request goes through. The host's threads write it and the download threads read it.
#pragma once

#include "foundation/Locks.h"

#include <cstdint>
#include <string>

namespace BRV::Utilities {

// The values 3 to 5 are valid too, and mean the same as System.
enum class ProxyType : std::uint32_t { Direct = 0, System = 1, Named = 2 };

template <class String> struct BasicProxySettings {
    ProxyType type = ProxyType::System;
    String host;
    std::uint32_t port = 8080;
    String user;
    String password;

    bool IsValid() const { return type < ProxyType{6} && port <= 65535; }
};

using ProxySettings = BasicProxySettings<std::string>;
using ProxySettingsW = BasicProxySettings<std::wstring>;

class Proxy {
public:
    static Proxy& GetInstance();

    // False, with nothing changed, for a type or port out of range.
    bool SetProxy(const ProxySettings& newSettings);

    // The same, but settings that are in force already win.
    bool SetProxyUnlessConfigured(const ProxySettings& newSettings);

    bool IsConfigured() const;
    ProxySettings GetSettings() const;
    ProxySettingsW GetProxy() const;

private:
    mutable CriticalSection lock;  // guards the fields below; takes no other lock
    ProxySettings settings;
    bool configured = false;
};

}  // namespace BRV::Utilities
