// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe::energy {

// Element indexes of the plotted points are 16-bit: past this many points the plot
// already holds every distance many times over, and further changes add nothing.
inline constexpr int kMaxPoints = 32767;

// Top-left corner of the point of distance d (1 to 40), in twips of the panel.
// Received energy falls with the square of the distance: the point's top is
// 6465 - 5865 / d², so that distance 1 stays at element 0's place (600) and the
// point's lower edge (135 twips down) comes down to the distance axis at y 6600
// as the energy goes to zero, without ever crossing it.
double pointLeft(int distance);
double pointTop(int distance);

} // namespace variorbe::energy
