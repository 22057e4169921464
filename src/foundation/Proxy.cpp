#include "foundation/Proxy.h"

#include "foundation/StrUtl.h"

namespace BRV::Utilities {

Proxy& Proxy::GetInstance()
{
    static Proxy instance;
    return instance;
}

bool Proxy::SetProxy(const ProxySettings& newSettings)
{
    if (!newSettings.IsValid())
        return false;
    const Lock guard(lock);
    settings = newSettings;
    configured = true;
    return true;
}

bool Proxy::SetProxyUnlessConfigured(const ProxySettings& newSettings)
{
    const Lock guard(lock);
    return configured || SetProxy(newSettings);
}

bool Proxy::IsConfigured() const
{
    const Lock guard(lock);
    return configured;
}

ProxySettings Proxy::GetSettings() const
{
    const Lock guard(lock);
    return settings;
}

ProxySettingsW Proxy::GetProxy() const
{
    const ProxySettings narrow = GetSettings();
    return {narrow.type, StrUtl::ToWide(narrow.host), narrow.port, StrUtl::ToWide(narrow.user),
            StrUtl::ToWide(narrow.password)};
}

}  // namespace BRV::Utilities
