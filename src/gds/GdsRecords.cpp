/*
 * Converts between double and the 8-byte real of GDSII, which has a sign bit, a 7-bit power of 16
 * offset by 64, and a 56-bit fraction, big-endian.
 */
#include "gds/GdsRecords.h"

#include <cmath>
#include <QtEndian>

namespace crosmel {

double gdsRealValue(const char* eightBytes) {
    const auto bits = qFromBigEndian<std::uint64_t>(eightBytes);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 56) & 0x7F) - 64;
    const std::uint64_t fraction = bits & 0x00FFFFFFFFFFFFFFull;
    // For 1.0 the exponent is 1 and the fraction 2^52, so 2^52 * 2^(4 - 56) = 1.
    const double value = std::ldexp(static_cast<double>(fraction), 4 * exponent - 56);
    return negative ? -value : value;
}

QByteArray gdsRealBytes(double value) {
    std::uint64_t bits = 0;
    // Zero, infinities and NaN all become eight zero bytes.
    if (value != 0.0 && std::isfinite(value)) {
        if (value < 0) {
            bits = 1ull << 63;
            value = -value;
        }
        // value = fraction / 2^56 * 16^exponent with the fraction in [2^52, 2^56).
        int exponent = 0;
        while (value >= 1.0 && exponent < 63) {
            value /= 16.0;
            ++exponent;
        }
        while (value < 1.0 / 16.0 && exponent > -64) {
            value *= 16.0;
            --exponent;
        }
        auto fraction = static_cast<std::uint64_t>(std::llround(std::ldexp(value, 56)));
        // A fraction rounded up to 2^56 becomes 2^52 with the exponent one higher, the same value.
        if (fraction >> 56) { // rounding carried into the next digit
            fraction >>= 4;
            ++exponent;
        }
        bits |= static_cast<std::uint64_t>(exponent + 64) << 56 | fraction;
    }
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(bits, bytes.data());
    return bytes;
}

} // namespace crosmel
