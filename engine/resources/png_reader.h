#pragma once
// Reads a PNG file straight into rows of premultiplied ARGB, the form a Bitmap keeps, with no
// decoded copy in between: the header first (Open), then the pixels into memory the caller
// provides (ReadInto), so a picture stored in bands is decoded band by band into its one bitmap.
// Every kind of PNG is read: palette, grey and 16-bit files come out as 8-bit colour with alpha.
//
// Damage is found by the chunks' CRC-32, which covers every compressed byte, so the inflated
// stream's own Adler-32 (a second pass over every decoded byte) is not checked as well. A
// damaged, truncated or mismatched file is an error, with libpng's reason.
#include <cstdint>
#include <cstdio>
#include <string>

struct png_struct_def;
struct png_info_def;

namespace engine {

class PngReader {
 public:
  PngReader() = default;
  ~PngReader();
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // Opens the file and reads its header; false (with Error) when it is not a readable PNG.
  bool Open(const std::string& path);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Decodes every row into `out` (Width() x Height() pixels, rows packed); false on damage.
  // `opaque` tells whether every pixel has alpha 255.
  bool ReadInto(std::uint32_t* out, bool& opaque);
  const std::string& Error() const { return error_; }

 private:
  friend void PngReaderFailed(png_struct_def* png, const char* message);
  bool Fail(const char* what);

  std::FILE* file_ = nullptr;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int width_ = 0, height_ = 0;
  bool alpha_ = false;  // the file carries alpha (or a transparent colour)
  bool interlaced_ = false;
  char failure_[256] = {};
  std::string error_;
};

}  // namespace engine
