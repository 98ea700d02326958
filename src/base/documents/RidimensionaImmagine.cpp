#include "RidimensionaImmagine.h"

std::optional<RiquadroImmagine> RidimensionaImmagine(float Ws, float Hs, float Wd, float Hd)
{
    if (!(Ws > 0) || !(Hs > 0) || !(Wd > 0) || !(Hd > 0))
        return std::nullopt;
    const float r = Ws / Hs;
    const float rapportoRiquadro = Wd / Hd;
    RiquadroImmagine q;
    if (rapportoRiquadro <= r) {
        // The box is relatively narrower than the picture, or alike: the width decides.
        q.larghezza = Wd;
        q.altezza = Wd / r;
    } else {
        q.altezza = Hd;
        q.larghezza = r * Hd;
    }
    q.x = (Wd - q.larghezza) / 2;
    q.y = (Hd - q.altezza) / 2;
    return q;
}
