// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPair>
#include <QString>
#include <QTest>

#include <cmath>

namespace variorbe::testing {

// First and last x of `colour` along the row through `y` (-1, -1 where it is absent).
inline QPair<int, int> rowRun(const QImage& img, int y, QRgb colour) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x) {
        if ((img.pixel(x, y) | 0xFF000000u) == colour) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// Whether no channel of `seen` is more than `tolerance` away from `wanted`: antialiasing
// and JPEG move colours a little.
inline bool near(QColor seen, QColor wanted, int tolerance) {
    return qAbs(seen.red() - wanted.red()) <= tolerance && qAbs(seen.green() - wanted.green()) <= tolerance &&
           qAbs(seen.blue() - wanted.blue()) <= tolerance;
}

// Whether the picture's middle pixel is near `colour`; no picture shows nothing.
inline bool showsNear(const QImage& picture, QColor colour, int tolerance) {
    return !picture.isNull() &&
           near(picture.pixelColor(picture.width() / 2, picture.height() / 2), colour, tolerance);
}

// Positions worked out in floating point: equal to 0.05 twips. Use COMPARE_TWIPS.
inline bool compareTwips(double actual, double expected, const char* actualText, const char* file, int line) {
    const QString message = QStringLiteral("%1 is %2 twips, expected %3")
                                .arg(QString::fromUtf8(actualText))
                                .arg(actual, 0, 'f', 3)
                                .arg(expected);
    return QTest::qVerify(std::abs(actual - expected) <= 0.05, actualText, qPrintable(message), file, line);
}

} // namespace variorbe::testing

// Like QCOMPARE, for a position in twips worked out in floating point; leaves the function on failure.
#define COMPARE_TWIPS(actual, expected)                                                                      \
    do {                                                                                                     \
        if (!variorbe::testing::compareTwips((actual), (expected), #actual, __FILE__, __LINE__)) {           \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)
