#pragma once

#include <QColor>
#include <QFile>
#include <QSize>
#include <QString>

#include <png.h>

#include <cstdio>
#include <limits>
#include <vector>

// PNG pictures far larger than Qt will hold, written row by row with libpng: one bit a pixel and
// a palette of two colours, the left half of the picture `left` and the right half `right`. A
// picture of 20000 x 20000 pixels so takes some 60 KB. The width must be a multiple of 16.
namespace largepng {

inline bool writeRows(png_structp png, png_infop info, FILE* file, QSize size, QRgb left, QRgb right,
                      bool interlaced, int rows, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 1, PNG_COLOR_TYPE_PALETTE,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{png_byte(qRed(left)), png_byte(qGreen(left)), png_byte(qBlue(left))},
                            {png_byte(qRed(right)), png_byte(qGreen(right)), png_byte(qBlue(right))}};
    png_set_PLTE(png, info, palette, 2);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    // A file cut short keeps its rows uncompressed: they fill the data chunks written before it ends.
    png_set_compression_level(png, rows < size.height() ? 0 : 9);
    png_write_info(png, info);
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < qMin(rows, size.height()); ++y)
            png_write_row(png, row.data());
    }
    if (rows < size.height())
        return true;
    png_write_end(png, info);
    return true;
}

// Writes the picture, or only its first `rows` rows (not interlaced): a file far smaller than the
// picture its header claims.
inline bool write(const QString& path, QSize size, QRgb left, QRgb right, bool interlaced = false,
                  int rows = std::numeric_limits<int>::max())
{
    // Every row alike: index 0 on the left half, 1 on the right.
    std::vector<png_byte> row(size_t(size.width() / 8), 0);
    for (size_t i = row.size() / 2; i < row.size(); ++i)
        row[i] = 0xFF;
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && writeRows(png, info, file, size, left, right, interlaced, rows, row);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

} // namespace largepng
