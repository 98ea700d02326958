#pragma once

#include <optional>

// Where the logo preview paints a picture fitted into its box, and the report prints it fitted
// into its frame: scaled with its proportions kept, as large as the box allows, centred. Sizes in
// any one unit (both use twips); the arithmetic is in single precision, so the results are
// exactly those of the worked examples: in a 2600 x 2000 box a picture four times as wide as high
// is painted 2600 x 650 at (0, 675), one four times as high as wide 500 x 2000 at (1050, 0), and
// one of ratio 1.3 fills the box.
struct RiquadroImmagine {
    float x = 0;
    float y = 0;
    float larghezza = 0;
    float altezza = 0;
};

// The picture's size Ws x Hs, the box's inner size Wd x Hd. Nothing is painted (nullopt) when any
// of the four sizes is zero or less.
std::optional<RiquadroImmagine> RidimensionaImmagine(float Ws, float Hs, float Wd, float Hd);
