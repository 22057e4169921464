#include "model/Styles.h"

namespace BRV::Map {
namespace {

constexpr size_t kMaxFontNameLength = LF_FACESIZE - 1;

}  // namespace

Direction ToDirection(LabelPosition position)
{
    const auto index = static_cast<int>(position > LabelPosition::BottomRight ? LabelPosition::MiddleRight : position);
    return {index % 3 - 1, index / 3 - 1};
}

bool IconStyle::IsStorable() const
{
    return type <= IconType::Image && size >= 0 && (type != IconType::Shape || shapeIndex < kShapeCount) &&
           (type != IconType::Font || fontName.size() <= kMaxFontNameLength);
}

bool LabelStyle::IsStorable() const
{
    return type <= LabelType::RoundRectangle && fontName.size() <= kMaxFontNameLength && fontSize >= 0 &&
           position <= LabelPosition::BottomRight;
}

LabelStyle LabelStyle::WithPositionOffset(double distance) const
{
    if (position > LabelPosition::BottomRight)
        return *this;
    // Adding 0 turns a negative zero, which the files would show, into a plain one.
    const Direction direction = ToDirection(position);
    return WithOffsetX(direction.x * distance + 0.0).WithOffsetY(direction.y * distance + 0.0);
}

}  // namespace BRV::Map
