#include "engine/resources/png_reader.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/resources/bitmap.h"

namespace engine {

// libpng reports a failure by jumping back to the setjmp of the call under way; only plain data
// lives between those points, so nothing is left unwound.
void PngReaderFailed(png_struct_def* png, const char* message) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(reader->failure_, sizeof reader->failure_, "%s", message);
  png_longjmp(png, 1);
}

namespace {
void Warned(png_structp, png_const_charp) {}  // ancillary oddities do not stop a load
// A damaged header must not ask for more than any picture of the game could be.
constexpr long long kMostPixels = 1LL << 26;
}  // namespace

PngReader::~PngReader() {
  if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
  if (file_) std::fclose(file_);
}

bool PngReader::Fail(const char* what) {
  error_ = what;
  return false;
}

bool PngReader::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return Fail(std::strerror(errno));
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file_) != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0)
    return Fail("not a PNG file");
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, PngReaderFailed, Warned);
  if (png_) info_ = png_create_info_struct(png_);
  if (!info_) return Fail("out of memory");
  if (setjmp(png_jmpbuf(png_))) return Fail(failure_);
  png_init_io(png_, file_);
  png_set_sig_bytes(png_, sizeof signature);
  png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png_, info_);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(png_, info_, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
  if (static_cast<long long>(w) * h > kMostPixels) return Fail("more pixels than a picture may have");
  const bool transparentColour = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
  alpha_ = (colour & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
  // Whatever the file holds comes out as 8-bit blue, green, red, alpha: ARGB words in memory.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png_);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png_);
  if (transparentColour) png_set_tRNS_to_alpha(png_);
  if (depth == 16) png_set_strip_16(png_);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png_);
  png_set_bgr(png_);
  if (!alpha_) png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
  interlaced_ = png_set_interlace_handling(png_) > 1;
  png_read_update_info(png_, info_);
  if (png_get_rowbytes(png_, info_) != static_cast<std::size_t>(w) * 4) return Fail("unexpected pixel layout");
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  return true;
}

bool PngReader::ReadInto(std::uint32_t* out, bool& opaque) {
  if (!png_ || width_ <= 0) return Fail("not open");
  std::vector<png_bytep> rows;
  if (interlaced_) {
    rows.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(out + static_cast<std::ptrdiff_t>(y) * width_);
  }
  if (setjmp(png_jmpbuf(png_))) return Fail(failure_);
  if (interlaced_) {
    png_read_image(png_, rows.data());
  } else {
    for (int y = 0; y < height_; ++y) png_read_row(png_, reinterpret_cast<png_bytep>(out + static_cast<std::ptrdiff_t>(y) * width_), nullptr);
  }
  png_read_end(png_, nullptr);  // the last chunk's CRC, and the end marker
  opaque = alpha_ ? Bitmap::Premultiply(out, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) : true;
  return true;
}

}  // namespace engine
