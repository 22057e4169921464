#include "tiles/BingMetaData.h"

#include "foundation/Handles.h"
#include "foundation/Log.h"
#include "foundation/Path.h"
#include "foundation/StrUtl.h"

#include <ole2.h>

#include <msxml2.h>

namespace BRV::Map {
namespace {

// MinGW-w64 has the interfaces of MSXML 6 but not these ids.
constexpr CLSID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
constexpr IID kDomDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
constexpr IID kDomElement = {0x2933bf86, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

constexpr wchar_t kNamespaces[] = L"xmlns:r='http://schemas.microsoft.com/search/local/ws/rest/v1'";

using Bstr = Unique<BSTR, SysFreeString>;
using Node = ComPtr<IXMLDOMNode>;

Bstr ToBstr(const std::wstring& text)
{
    return Bstr(SysAllocString(text.c_str()));
}

// Borrows the string.
VARIANT ToVariant(const Bstr& text)
{
    VARIANT variant = {};
    variant.vt = VT_BSTR;
    variant.bstrVal = text.get();
    return variant;
}

std::wstring InMetadata(const wchar_t* path)
{
    return L"r:ResourceSets/r:ResourceSet/r:Resources/r:ImageryMetadata/" + std::wstring(path);
}

std::wstring GetValue(IXMLDOMNode& node)
{
    constexpr char kMethod[] = "BRV::Map::BingMetaData::GetValue";
    DOMNodeType type;
    if (FAILED(node.get_nodeType(&type)))
        return Fail<std::wstring>(kMethod, "GetNodeType failed.");
    if (type != NODE_ELEMENT)
        return Fail<std::wstring>(kMethod, "Node is not element.");

    ComPtr<IXMLDOMElement> element;
    if (FAILED(node.QueryInterface(kDomElement, Out(element).Untyped())))
        return Fail<std::wstring>(kMethod, "QueryInterface failed.");
    Bstr text;
    if (FAILED(element->get_text(Out(text))))
        return Fail<std::wstring>(kMethod, "GetText failed.");
    return text ? text.get() : L"";
}

std::wstring GetSingleValue(IXMLDOMNode& parent, const std::wstring& path)
{
    Node node;
    if (FAILED(parent.selectSingleNode(ToBstr(path).get(), Out(node))))
        return Fail<std::wstring>("BRV::Map::BingMetaData::GetSingleValue", "SelectSingleNode failed.");
    return node ? GetValue(*node) : L"";
}

// Reads every node that the path selects. A failure ends the list with what has been read.
template <class Value>
std::vector<Value> ReadEach(const char* method, IXMLDOMNode& parent, const std::wstring& path, Value read(IXMLDOMNode&))
{
    ComPtr<IXMLDOMNodeList> list;
    parent.selectNodes(ToBstr(path).get(), Out(list));
    if (!list)
        return Fail<std::vector<Value>>(method, "SelectNodes failed.");
    LONG length = 0;
    if (FAILED(list->get_length(&length)))
        return Fail<std::vector<Value>>(method, "GetLength failed.");

    std::vector<Value> values;
    for (LONG i = 0; i < length; ++i) {
        Node node;
        list->get_item(i, Out(node));
        if (!node) {
            Log::WriteError(method, "GetItem failed.");
            break;
        }
        values.push_back(read(*node));
    }
    return values;
}

std::vector<std::wstring> GetValues(IXMLDOMNode& parent, const std::wstring& path)
{
    return ReadEach("BRV::Map::BingMetaData::GetValues", parent, path, GetValue);
}

CoverageArea GetCoverageArea(IXMLDOMNode& area)
{
    const auto zoom = [&](const wchar_t* path) { return StrUtlW::ToInt(GetSingleValue(area, path)); };
    const auto edge = [&](const std::wstring& name) {
        return StrUtlW::ToDouble(GetSingleValue(area, L"r:BoundingBox/r:" + name));
    };
    return {zoom(L"r:ZoomMin"),     zoom(L"r:ZoomMax"),     edge(L"SouthLatitude"),
            edge(L"WestLongitude"), edge(L"NorthLatitude"), edge(L"EastLongitude")};
}

ImageryProvider GetImageryProvider(IXMLDOMNode& provider)
{
    std::wstring attribution = GetSingleValue(provider, L"r:Attribution");
    auto areas = ReadEach("BRV::Map::BingMetaData::GetImageryProvider", provider, L"r:CoverageArea", GetCoverageArea);
    return {std::move(attribution), std::move(areas)};
}

std::vector<ImageryProvider> GetImageryProviders(IXMLDOMNode& root)
{
    return ReadEach("BRV::Map::BingMetaData::GetImageryProviders", root, InMetadata(L"r:ImageryProvider"),
                    GetImageryProvider);
}

}  // namespace

std::optional<BingMetaData> BingMetaData::FromXml(const std::string& path)
{
    using Result = std::optional<BingMetaData>;
    constexpr char kMethod[] = "BRV::Map::BingMetaData::FromXml";

    ComPtr<IXMLDOMDocument2> document;
    if (FAILED(CoCreateInstance(kDomDocument60, nullptr, CLSCTX_ALL, kDomDocument2, Out(document).Untyped())))
        return Fail<Result>(kMethod, "CreateDOM failed.");

    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->put_async(VARIANT_FALSE);
    if (FAILED(document->load(ToVariant(ToBstr(Path::ToWide(path))), &loaded)) || !loaded)
        return Fail<Result>(kMethod, "LoadDOM failed.");

    ComPtr<IXMLDOMElement> root;
    document->setProperty(ToBstr(L"SelectionNamespaces").get(), ToVariant(ToBstr(kNamespaces)));
    document->get_documentElement(Out(root));
    if (!root)
        return Fail<Result>(kMethod, "GetDocumentElement failed.");

    BingMetaData metaData;
    metaData.brandLogoUri = GetSingleValue(*root, L"r:BrandLogoUri");
    metaData.imageUrl = GetSingleValue(*root, InMetadata(L"r:ImageUrl"));
    metaData.imageUrlSubdomains = GetValues(*root, InMetadata(L"r:ImageUrlSubdomains/r:string"));
    metaData.imageryProviders = GetImageryProviders(*root);
    return metaData;
}

}  // namespace BRV::Map
