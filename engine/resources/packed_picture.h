#pragma once
// The stored form of the pictures the build generates (".qpx" files beside the PNG names the game
// uses): the premultiplied ARGB words a Bitmap keeps, exactly, in horizontal bands each compressed
// with zstd. Loading one is a decompression straight into the bitmap's rows, with no conversion
// and no copy in between, each band on a thread of its own; a full-screen background costs a
// tenth of the CPU its PNG did.
//
// Damage is found before anything is decoded: a CRC-32 covers the header, and one each band's
// compressed bytes. A file that is cut short, too long, or whose bands do not decompress to their
// rows exactly is refused.
//
// Layout, little-endian: the 8 bytes "QRVPIX\r\n"; width, height, band count and flags (bit 0:
// every pixel opaque) as 32-bit words; for each band its rows, compressed size and CRC-32; the
// CRC-32 of all of that; then the bands' zstd frames, top to bottom.
//
// No SDL here: the build's picture generator compiles this file to write pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::packed_picture {

inline constexpr char kExtension[] = ".qpx";

struct Band {
  int firstRow = 0, rows = 0;
  std::size_t offset = 0, size = 0;  // its compressed bytes in the file
  std::uint32_t crc = 0;
};

struct Header {
  int width = 0, height = 0;
  bool opaque = false;
  std::vector<Band> bands;
};

// Reads and checks the header of a whole file's bytes; false with `error` when it is not one.
bool ReadHeader(const std::vector<unsigned char>& file, Header& header, std::string& error);
// Decompresses one band into `rows` (its rows times the width of words); false with `error` on
// damage.
bool DecodeBand(const std::vector<unsigned char>& file, const Header& header, std::size_t band, std::uint32_t* rows,
                std::string& error);
// The file of a picture (width * height premultiplied ARGB words) cut into `bands` bands.
std::vector<unsigned char> Encode(const std::uint32_t* pixels, int width, int height, int bands);

}  // namespace engine::packed_picture
