/*
 * Keeps built icons in a map ordered by CompareStyles, so styles that compare equal share an
 * entry. BuildIcons adds what a set of markers lacks, GetIcon looks icons up, and Reload replaces
 * an image icon in place. Entries are not removed here, so a pointer from GetIcon stays valid,
 * though Reload may change what it points to.
 */
#include "drawing/IconManager.h"

#include "foundation/Log.h"
#include "foundation/StrUtl.h"

#include <tuple>

namespace BRV::Map {

std::weak_ordering IconManager::CompareStyles(const IconStyle& a, const IconStyle& b)
{
    if (a.type != b.type)
        return a.type <=> b.type;
    if (a.type == IconType::Image)
        return std::pair(StrUtl::CompareNoCase(a.imagePath, b.imagePath), a.keyColour) <=> std::pair(0, b.keyColour);

    const auto look = [](const IconStyle& s) { return std::tie(s.size, s.colour, s.keyColour, s.halo, s.shade); };
    if (look(a) != look(b))
        return look(a) <=> look(b);
    if (a.type == IconType::Shape)
        return a.shapeIndex <=> b.shapeIndex;
    return std::pair(StrUtl::CompareNoCase(a.fontName, b.fontName), a.glyph) <=> std::pair(0, b.glyph);
}

void IconManager::BuildIcons(std::span<Marker* const> markers)
{
    // What cannot be built is found before any memory has gone into the others.
    decltype(icons) missing;
    for (const Marker* marker : markers) {
        const IconStyle& style = marker->iconStyle;
        // try_emplace reports true for the first marker with a look, so each missing look is
        // checked once.
        if (style.type != IconType::None && !icons.contains(style) && missing.try_emplace(style).second)
            IconBuilder::CheckBuildable(style);
    }
    for (auto& [style, icon] : missing)
        icon = IconBuilder::CreateIcon(style);
    // Reached when every icon has been built; an exception before this drops `missing` and leaves
    // `icons` untouched.
    icons.merge(missing);
}

const Icon* IconManager::GetIcon(const IconStyle& style) const
{
    const auto at = icons.find(style);
    return at == icons.end() ? nullptr : &at->second;
}

bool IconManager::Reload(const IconStyle& style)
{
    const auto at = style.type == IconType::Image ? icons.find(style) : icons.end();
    // An icon whose file did not load has no stamp, so it is rebuilt once the file has one, and
    // left alone while the file is absent.
    if (at == icons.end() || at->second.source == IconBuilder::GetSource(style))
        return false;
    try {
        const SIZE before = at->second.size;
        // The new icon is complete before the assignment, so an exception leaves the old one in
        // place.
        at->second = IconBuilder::CreateIcon(style);
        const SIZE after = at->second.size;
        return before.cx != after.cx || before.cy != after.cy;
    } catch (const std::exception& error) {
        Log::WriteCaught("BRV::Map::IconManager::Reload", error);
        return false;
    }
}

}  // namespace BRV::Map
