// The window on a screen with a scale factor, QT_SCALE_FACTOR, which each run of this test sets:
// the picture comes out even at every scale, and pixel for pixel at whole ones.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Form1.h"
#include "FormLabel.h"
#include "Texts.h"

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

// The darkness of the pixels of an area, summed.
int64_t Ink(const QImage& image, const QRect& area) {
    int64_t ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += 255 - qGray(image.pixel(x, y));
    return ink;
}
int64_t Ink(const QImage& image) {
    return Ink(image, image.rect());
}

// The 101 millimetre marks along the ruler's lower edge are printed alike, so each must carry
// the same ink on the screen: resampling pixel by pixel would make them alternately thin and wide.
TEST_F(ScreenScale, EveryMillimetreMarkCarriesTheSameInk) {
    const int top = int(std::ceil(472 * scale)), bottom = int(std::floor(485 * scale));
    const int left = int(30 * scale), right = int(750 * scale);
    std::vector<double> column;
    for (int x = left; x < right; ++x) column.push_back(Ink(shot, QRect(x, top, 1, bottom - top)));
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

// How a label's text comes out at the screen's scale, dark on light, drawn with `room` logical
// pixels more above and below it than the label has.
QImage Rendered(const FormLabel& label, const QString& text, int room) {
    FormLabel copy(text, nullptr);
    copy.setFont(label.font());
    copy.setAlignment(label.alignment());
    copy.setContentsMargins(label.contentsMargins() + QMargins(0, room, 0, room));
    copy.resize(label.width(), label.height() + 2 * room);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    copy.setPalette(palette);
    copy.setAutoFillBackground(true);
    return copy.grab().toImage();
}

// Every letter of every text a label shows stands whole inside it, the marks above the Arabic
// letters too. With room to spare the same text comes out the same, moved by whole device
// pixels, so any ink it loses in the label itself was cut off at an edge.
TEST_F(ScreenScale, NoLabelCutsOffAnyPartOfItsText) {
    constexpr int Room = 8;  // logical pixels: whole device pixels at every scale tested
    ASSERT_EQ(Room * scale, std::floor(Room * scale));
    std::vector<std::pair<const FormLabel*, QString>> shown = {
        {form.Label1(), "Label1"},
        {form.Label2(), "Label2"},
        {form.Label2(), QString::fromUtf8("نقطة بداية القياس")},
        {form.Label3(), "Label3"},
        {form.Label3(), "0"},
        {form.Label4(), QString::fromUtf8(testing::Label4Text)},
    };
    for (int reading = 1; reading <= 180; ++reading) {
        shown.emplace_back(form.Label1(), QString::number(reading));
        shown.emplace_back(form.Label3(), QString::number(reading));
    }
    for (const auto& [label, text] : shown) {
        const int64_t whole = Ink(Rendered(*label, text, Room));
        ASSERT_GT(whole, 0) << text.toStdString();
        EXPECT_EQ(Ink(Rendered(*label, text, 0)), whole) << text.toStdString();
    }
}

}  // namespace
}  // namespace pivra
