/*
 * Checks the padded bitmap rows of GraphicsBuffer, its state after a refused resize, and how DC
 * undoes changes and sizes fonts.
 */
#include "foundation/GraphicsBuffer.h"
#include "support/Test.h"

using namespace BRV::Utilities;

TEST(GraphicsBuffer, HandsOutPaddedBitsAndSurvivesABadResize)
{
    GraphicsBuffer buffer;
    BITMAPINFO info;
    std::vector<BYTE> bits;
    EXPECT_EQ(buffer.GetBits(info, bits), 0);
    EXPECT_EQ(Thrown([&] { DC(buffer.GetGraphics()); }), "DC::DC graphics is null.");

    buffer.Resize(nullptr, 10, 3);
    buffer.Fill(RGB(1, 2, 3));
    EXPECT_EQ(Thrown([&] { buffer.Resize(nullptr, -1, 10); }), "GraphicsBuffer::Resize width is invalid.");
    ASSERT_EQ(buffer.GetBits(info, bits), 3);
    // Ten pixels of 3 bytes take 30, padded to 32, so index 32 is the second row's first blue
    // byte.
    ASSERT_EQ(bits.size(), 3 * 32u);
    EXPECT_EQ(RGB(bits[34], bits[33], bits[32]), RGB(1, 2, 3));
}

TEST(DC, RestoresWhatWasChangedAndSizesFontsInPoints)
{
    GraphicsBuffer buffer;
    buffer.Resize(nullptr, 1, 1);
    // The temporary DC ends with this statement, which must undo the colour.
    SetTextColor(DC(buffer.GetGraphics()).Get(), RGB(9, 9, 9));
    const DC dc(buffer.GetGraphics());
    EXPECT_EQ(GetTextColor(dc.Get()), 0u);

    LOGFONTA font = {};
    GetObjectA(MakeFont(dc.Get(), "MS UI Gothic", 10.5, FW_NORMAL).get(), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -14);
}
