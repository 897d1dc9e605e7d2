// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere.h"

#include <algorithm>
#include <cmath>

namespace variorbe::pictures {

namespace {

// Draws a shaded globe into a transparent image, pixel by pixel. renderGlobe turns the sample
// points of a pixel that fall on the disc into surface normals, shade gives each normal a colour,
// and their sum becomes the pixel. Colours stay in doubles until the pixel is written, so rounding
// happens once.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb scaled(const QColor& c, double k) {
    return {c.redF() * k, c.greenF() * k, c.blueF() * k};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour of the globe where its outward normal is `n`.
Rgb shade(const GlobeLook& look, Vec3 n, const Camera& camera) {
    if (!look.towardsSun) {
        const Vec3 light = normalised((-0.45) * camera.forward + 0.5 * camera.up + (-0.45) * camera.right);
        const double l = std::max(0.0, dot(n, light));
        return scaled(look.day, 0.55 + 0.45 * l);
    }
    // With unit vectors, l is the cosine of the angle to the Sun: the blend goes from night at
    // -0.02, through half at 0, to full day at 0.02.
    const double l = dot(n, *look.towardsSun);
    // A narrow blend keeps the day-night border sharp but not jagged.
    const double t = std::clamp(0.5 + l / 0.04, 0.0, 1.0);
    const Rgb day = scaled(look.day, 0.8 + 0.2 * std::max(0.0, l));
    return mix(scaled(look.night, 1.0), day, t);
}

} // namespace

QImage renderGlobe(const Camera& camera, double radius, const GlobeLook& look) {
    // The 2 extra pixels leave at least one clear on each side of the disc.
    const int side = static_cast<int>(std::ceil(2 * radius)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double c = side / 2.0;
    constexpr int kSamples = 3;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double dx = (x + (sx + 0.5) / kSamples - c) / radius;
                    // Image rows grow downwards, camera.up points up, hence the minus.
                    const double dy = -(y + (sy + 0.5) / kSamples - c) / radius;
                    const double d2 = dx * dx + dy * dy;
                    if (d2 > 1) {
                        continue;
                    }
                    const double dz = std::sqrt(1 - d2);
                    // On a unit sphere the point is its own normal; minus forward picks the half
                    // facing the viewer.
                    const Vec3 n = dx * camera.right + dy * camera.up + (-dz) * camera.forward;
                    const Rgb s = shade(look, n, camera);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b};
                    ++covered;
                }
            }
            if (covered == 0) {
                continue;
            }
            const double alpha = covered / double(kSamples * kSamples);
            // Dividing by all nine samples, not by `covered`, applies the alpha: 3 covered samples
            // of full red give red 85 and alpha 85.
            const double k = 255.0 / (kSamples * kSamples); // premultiplied: sum / samples
            line[x] = qRgba(qRound(sum.r * k), qRound(sum.g * k), qRound(sum.b * k), qRound(alpha * 255));
        }
    }
    return image;
}

} // namespace variorbe::pictures
