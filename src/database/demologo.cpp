// SPDX-License-Identifier: GPL-3.0-or-later

#include "demologo.h"

#include <QtEndian>

#include <cmath>

namespace tessela::database {

namespace {

// Writes v little-endian at byte offset at, because the bitmap header fields are little-endian.
// The caller must have sized b to hold those bytes.
void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

} // namespace

QByteArray demoLogoBitmap()
{
    constexpr int W = 96, H = 112;
    constexpr int rowBytes = W * 3; // 288, already a multiple of 4
    constexpr int header = 54;
    // The buffer starts zero-filled, so header fields that are not set below, such as compression
    // and the palette counts, stay 0. That gives an uncompressed 24-bit bitmap with no palette.
    QByteArray bmp(header + rowBytes * H, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(bmp, 2, quint32(bmp.size()));
    put32(bmp, 10, header);
    put32(bmp, 14, 40);
    put32(bmp, 18, W);
    // A positive height makes the rows bottom-up in the file, which is why each pixel's offset
    // below uses H - 1 - y.
    put32(bmp, 22, H);
    put16(bmp, 26, 1);
    put16(bmp, 28, 24);
    put32(bmp, 34, quint32(rowBytes * H));
    put32(bmp, 38, 2835);
    put32(bmp, 42, 2835);
    for (int y = 0; y < H; ++y) { // y from the top
        for (int x = 0; x < W; ++x) {
            int r = 255, g = 255, b = 255;
            // cx is the signed distance from the centre column, so every shape test below is
            // mirror-symmetric.
            const double cx = x - W / 2.0;
            // Shield: straight sides down to 60 %, then a pointed base.
            const double halfWidth
                = y < H * 0.6 ? W / 2.0 - 4 : (W / 2.0 - 4) * (H - 4 - y) / (H * 0.4 - 4);
            const bool inside = y >= 4 && y < H - 4 && std::abs(cx) <= halfWidth;
            // The border is the outer 3 pixels of the shield's half-width on each side.
            const bool border = inside && std::abs(cx) > halfWidth - 3;
            if (border) {
                r = 200;
                g = 160;
                b = 40;
            } else if (inside) {
                const double sun = std::hypot(cx, y - 38.0);
                // The hill is a parabola with its top at y 70 on the centre line. At cx 40 it lies
                // at 70 + 6.4 = 76.4, and pixels below it are green.
                const double hill = 70 + 0.004 * cx * cx;
                if (sun < 14) {
                    r = 250;
                    g = 200;
                    b = 40;
                } else if (y > hill) {
                    r = 40;
                    g = 140;
                    b = 60;
                } else {
                    r = 40;
                    g = 90;
                    b = 170;
                }
            }
            // Rows hold 288 bytes, a multiple of 4, so no padding is needed between them. Each
            // pixel is stored in blue, green, red order.
            const int at = header + (H - 1 - y) * rowBytes + x * 3;
            bmp[at] = char(b);
            bmp[at + 1] = char(g);
            bmp[at + 2] = char(r);
        }
    }
    return bmp;
}

} // namespace tessela::database
