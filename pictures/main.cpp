// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the teaching pictures that the program opens by bare name.
#include "drawingtool.h"
#include "pictures.h"

// Paints eleven JPEG pictures in one run: the orientation picture, eight season slides and two
// obliquity pictures. The running number gives today's seasons prec1 to prec4 and the future ones
// prec5 to prec8, in the order of kSeasons.
int main(int argc, char* argv[]) {
    using namespace variorbe::pictures;
    return runDrawingTool(argc, argv, "draw_pictures", 90, [](PictureFolder& folder) {
        folder.save(drawOrientationChanges(), QStringLiteral("oriaxe.jpg"));
        int number = 1;
        for (bool inFuture : {false, true}) {
            for (Season season : kSeasons) {
                folder.save(drawSeasonSlide(inFuture, season), QStringLiteral("prec%1.jpg").arg(number++));
            }
        }
        folder.save(drawObliquity(20), QStringLiteral("oblic20.jpg"));
        folder.save(drawObliquity(25), QStringLiteral("oblic25.jpg"));
    });
}
