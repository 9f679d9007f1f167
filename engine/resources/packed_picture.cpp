/*
 * Turns a picture's pixel words into a banded, zstd-compressed file and back. Encode writes the
 * header words, one table entry per band and a CRC, then the compressed frames. Reading takes two
 * steps: ReadHeader checks the header and works out where each band's bytes and rows lie, then
 * DecodeBand unpacks one band by that table. No state is kept between calls, so the caller holds
 * the file bytes and the Header throughout.
 */
#include "engine/resources/packed_picture.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::packed_picture {
namespace {

// Bands decompress straight into the bitmap's words, whose bytes are the file's order.
static_assert(std::endian::native == std::endian::little);

constexpr unsigned char kMagic[8] = {'Q', 'R', 'V', 'P', 'I', 'X', '\r', '\n'};
constexpr std::size_t kFixedWords = 4;  // width, height, bands, flags
constexpr std::uint32_t kOpaque = 1;
constexpr int kMostBands = 256;
// A damaged header must not ask for more than any picture of the game could be.
constexpr long long kMostPixels = 1LL << 26;
// Slow to write (once, at build time), as quick to read as any level.
constexpr int kCompressionLevel = 9;

// crc32 on a null buffer gives zlib's starting value; crc32_z takes a size_t length.
std::uint32_t Crc(const unsigned char* bytes, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc32(0, nullptr, 0), bytes, size));
}

// Lowest byte first, so 00 01 00 00 reads as 256. The caller makes sure four bytes are there.
std::uint32_t Word(const unsigned char* at) {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

void PutWord(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

// On failure `header` may already be partly filled, so it is usable only after a true result.
bool ReadHeader(const std::vector<unsigned char>& file, Header& header, std::string& error) {
  auto fail = [&](const char* why) {
    error = why;
    return false;
  };
  constexpr std::size_t kFixed = sizeof kMagic + kFixedWords * 4;
  if (file.size() < kFixed + 4 || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return fail("not a packed picture");
  const unsigned char* words = file.data() + sizeof kMagic;
  const std::uint32_t width = Word(words), height = Word(words + 4), bands = Word(words + 8), flags = Word(words + 12);
  // Checked ahead of the CRC because the band count decides how many bytes that CRC covers.
  if (bands == 0 || bands > kMostBands) return fail("damaged header");
  // With 2 bands this is 24 + 24 = 48: the CRC sits at 48 and the first frame starts at 52.
  const std::size_t headerSize = kFixed + bands * 12;
  if (file.size() < headerSize + 4) return fail("cut short");
  if (Crc(file.data(), headerSize) != Word(file.data() + headerSize)) return fail("damaged header (CRC)");
  if (width == 0 || height == 0 || static_cast<long long>(width) * height > kMostPixels)
    return fail("more pixels than a picture may have");
  header = Header{};
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  header.opaque = (flags & kOpaque) != 0;
  std::size_t offset = headerSize + 4;
  int row = 0;
  for (std::uint32_t i = 0; i < bands; ++i) {
    const unsigned char* b = file.data() + kFixed + i * 12;
    Band band;
    band.firstRow = row;
    // Clamping before the cast keeps a huge count from turning negative. With height 100 and 40
    // rows taken, a count of 4000000000 becomes 100, and the sum of 140 is refused below.
    band.rows = static_cast<int>(std::min<std::uint32_t>(Word(b), height));
    band.size = Word(b + 4);
    band.crc = Word(b + 8);
    band.offset = offset;
    row += band.rows;
    offset += band.size;
    if (row > header.height || offset > file.size()) return fail("cut short");
    header.bands.push_back(band);
  }
  // Bands must add up to the full height, or some bitmap rows would never be written.
  if (row != header.height) return fail("damaged header (rows)");
  if (offset != file.size()) return fail("longer than its bands");
  return true;
}

// `index` is not checked, and `header` must come from a successful ReadHeader on the same bytes.
// Only `rows` and `error` are written, so bands can be decoded concurrently if each call has its
// own.
bool DecodeBand(const std::vector<unsigned char>& file, const Header& header, std::size_t index, std::uint32_t* rows,
                std::string& error) {
  const Band& band = header.bands[index];
  const unsigned char* bytes = file.data() + band.offset;
  if (Crc(bytes, band.size) != band.crc) {
    error = "damaged band " + std::to_string(index) + " (CRC)";
    return false;
  }
  // Passed as the output capacity, so a frame cannot write past its band's rows; one that comes
  // out shorter is caught by the comparison with `got`.
  const std::size_t expected = static_cast<std::size_t>(band.rows) * static_cast<std::size_t>(header.width) * 4;
  const std::size_t got = ZSTD_decompress(rows, expected, bytes, band.size);
  if (ZSTD_isError(got) || got != expected) {
    error = "band " + std::to_string(index) + " does not decompress to its rows" +
            (ZSTD_isError(got) ? std::string(": ") + ZSTD_getErrorName(got) : std::string());
    return false;
  }
  return true;
}

// Returns an empty vector if zstd fails. `height` must be at least 1 for the clamp's limits to be
// in order.
std::vector<unsigned char> Encode(const std::uint32_t* pixels, int width, int height, int bands) {
  bands = std::clamp(bands, 1, std::min(height, kMostBands));
  const bool opaque = std::all_of(pixels, pixels + static_cast<std::ptrdiff_t>(width) * height,
                                  [](std::uint32_t p) { return p >> 24 == 255; });
  std::vector<std::vector<unsigned char>> frames;
  std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
  PutWord(out, static_cast<std::uint32_t>(width));
  PutWord(out, static_cast<std::uint32_t>(height));
  PutWord(out, static_cast<std::uint32_t>(bands));
  PutWord(out, opaque ? kOpaque : 0);
  for (int i = 0; i < bands; ++i) {
    // Integer division spreads the remainder without gaps: 10 rows in 3 bands give 0-3, 3-6 and
    // 6-10.
    const int from = height * i / bands, to = height * (i + 1) / bands;
    // Words stored in memory order (blue, green, red, alpha), as the bitmap holds them.
    std::vector<unsigned char> raw(static_cast<std::size_t>(to - from) * static_cast<std::size_t>(width) * 4);
    for (std::size_t k = 0; k < raw.size() / 4; ++k) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(from) * static_cast<std::size_t>(width) + k];
      for (int c = 0; c < 4; ++c) raw[k * 4 + static_cast<std::size_t>(c)] = static_cast<unsigned char>(p >> (8 * c));
    }
    std::vector<unsigned char> frame(ZSTD_compressBound(raw.size()));
    const std::size_t size = ZSTD_compress(frame.data(), frame.size(), raw.data(), raw.size(), kCompressionLevel);
    if (ZSTD_isError(size)) return {};
    frame.resize(size);
    PutWord(out, static_cast<std::uint32_t>(to - from));
    PutWord(out, static_cast<std::uint32_t>(size));
    PutWord(out, Crc(frame.data(), frame.size()));
    frames.push_back(std::move(frame));
  }
  // The CRC is computed before its own word is appended, and must go in before the frames, since
  // it covers just the header and band table.
  PutWord(out, Crc(out.data(), out.size()));
  for (const auto& frame : frames) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

}  // namespace engine::packed_picture
