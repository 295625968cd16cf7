#pragma once

#include <QImage>

namespace pivra {

// The picture at a fractional screen scale, resampled by area: each screen pixel takes the mean
// of the picture over the part it covers. Every picture pixel so keeps the same weight, and the
// evenly printed marks stay even, where resampling pixel by pixel would make them alternately
// thin and wide. The result has the scale as its device pixel ratio, to be drawn one to one.
QImage ScaledByArea(const QImage& picture, qreal scale);

}  // namespace pivra
