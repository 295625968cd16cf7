// The window on a screen with a scale factor, QT_SCALE_FACTOR, which each run of this test sets:
// the picture comes out even at every scale, and pixel for pixel at whole ones.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Form1.h"
#include "FormLabel.h"

namespace pivra {
namespace {

class ScreenScale : public ::testing::Test {
  protected:
    void SetUp() override {
        form.resize(1000, 650);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        scale = form.devicePixelRatioF();
        ASSERT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble())
            << "the run does not have the scale it names";
        shot = form.grab().toImage();
    }

    bool UnderALabel(int x, int y) const {
        for (const FormLabel* l : {form.Label1(), form.Label2(), form.Label3(), form.Label4()}) {
            const QRectF device(QPointF(l->geometry().topLeft()) * scale,
                                QSizeF(l->geometry().size()) * scale);
            if (device.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5)) return true;
        }
        return false;
    }

    Form1 form;
    qreal scale = 1;
    QImage shot;
};

// The 101 millimetre marks along the ruler's lower edge are printed alike, so each must carry
// the same ink on the screen: resampling pixel by pixel would make them alternately thin and wide.
TEST_F(ScreenScale, EveryMillimetreMarkCarriesTheSameInk) {
    const int top = int(std::ceil(472 * scale)), bottom = int(std::floor(485 * scale));
    const int left = int(30 * scale), right = int(750 * scale);
    std::vector<double> column;
    for (int x = left; x < right; ++x) {
        double ink = 0;
        for (int y = top; y < bottom; ++y) ink += 255 - qGray(shot.pixel(x, y));
        column.push_back(ink);
    }
    // Marks are the runs of inked columns; each owns the columns up to the faintest one
    // between it and the next.
    const double threshold = 0.2 * *std::max_element(column.begin(), column.end());
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < column.size(); ++i) {
        if (column[i] < threshold) continue;
        if (runs.empty() || runs.back().second + 1 < i) runs.push_back({i, i});
        runs.back().second = i;
    }
    ASSERT_EQ(runs.size(), 101u);
    std::vector<double> marks;
    size_t from = 0;
    for (size_t m = 0; m < runs.size(); ++m) {
        size_t to = column.size();
        if (m + 1 < runs.size()) {
            to = size_t(std::min_element(column.begin() + long(runs[m].second),
                                         column.begin() + long(runs[m + 1].first)) -
                        column.begin());
        }
        double ink = 0;
        for (size_t i = from; i < to; ++i) ink += column[i];
        marks.push_back(ink);
        from = to;
    }
    const auto [least, most] = std::minmax_element(marks.begin(), marks.end());
    double mean = 0;
    for (double ink : marks) mean += ink / double(marks.size());
    EXPECT_LT((*most - *least) / mean, 0.03) << "least " << *least << ", most " << *most;
}

TEST_F(ScreenScale, AtAWholeScaleEveryPicturePixelIsShownAsItIs) {
    if (scale != std::floor(scale)) GTEST_SKIP() << "a fractional scale resamples";
    const QImage picture(QStringLiteral(PIVRA_PICTURE_FILE));
    ASSERT_EQ(picture.size(), QSize(800, 530));
    const int factor = int(scale);
    int differing = 0;
    for (int y = 0; y < 530 * factor; ++y) {
        for (int x = 0; x < 800 * factor; ++x) {
            if (UnderALabel(x, y)) continue;
            differing += shot.pixel(x, y) != picture.pixel(x / factor, y / factor);
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace pivra
