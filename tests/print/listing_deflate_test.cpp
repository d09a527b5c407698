/*
 * Finds out which compression level deflateInit really applies by compressing one repeatable text
 * at several levels and comparing the bytes. The default is expected to match level 3, not zlib's
 * usual 6.
 */
#include <zlib.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string deflated(const std::string& text, int level) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, level), Z_OK);
    // deflateBound needs the initialised stream; room for the worst case lets a single Z_FINISH
    // call reach Z_STREAM_END.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the unused zero bytes, so that comparisons see compressed data only.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Page content as Qt's PDF writer makes it: positioned glyph runs, line after line.
std::string pageLikeText() {
    std::string text;
    for (int line = 0; line < 2000; ++line) {
        text += "BT /F1 10 Tf " + std::to_string(300 + line % 7) + ' ' +
                std::to_string(7000 - line * 60) + " Td <00" + std::to_string(line * 37 % 991) +
                "002a> Tj ET\n";
    }
    return text;
}

TEST(ListingDeflate, TheDefaultLevelBecomesTheFasterListingLevel) {
    const std::string text = pageLikeText();
    const std::string byDefault = deflated(text, Z_DEFAULT_COMPRESSION);
    EXPECT_EQ(byDefault, deflated(text, 3));
    // Without this difference, matching level 3 would prove little.
    EXPECT_NE(byDefault, deflated(text, 6));
}

TEST(ListingDeflate, AnExplicitLevelIsKept) {
    const std::string text = pageLikeText();
    EXPECT_NE(deflated(text, 9), deflated(text, 3));
    EXPECT_LT(deflated(text, 9).size(), text.size());
}

}  // namespace
