// The X server draws a line from the runs FilledRows works out, where Qt
// fills the line's area as a polygon: they must be the same pixels, for the
// show's beams wherever the satellite takes them and for lines at every
// angle, at the scales the server draws at (whole device pixel ratios, and
// shrunk into a host's pane). Among them: a line running right along a row,
// shrunk so that its sides fall on half pixels, where Qt would fill a
// rectangle's corners by another rule.

#include "core/ShowLayout.h"
#include "core/Twips.h"
#include "linux/frmScreensaver/FilledRows.h"
#include "linux/frmScreensaver/ShowCanvas.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace korimbo {

using namespace qt;

namespace {

// The scales: whole ratios, and a picture 802 pixels wide shrunk to 200.
constexpr std::array<qreal, 5> Scales { 1, 2, 3, 0.25, 200.0 / 802 };
// How far the satellite takes the beams' moving ends, and the step between
// the places checked.
constexpr float BeamTravelTwips = 4200;
constexpr float BeamStepTwips = 140;
constexpr int Angles = 72;
constexpr std::array<int, 5> Lengths { 0, 1, 7, 150, 401 };
// Room around a fill for the pixels its ends and thickness light.
constexpr int Margin = 4;

struct Run {
    int left;
    int right;
    int y;
    bool operator==(const Run&) const = default;
};

void PrintTo(const Run& run, std::ostream* out) { *out << "row " << run.y << ": " << run.left << ".." << run.right; }

std::array<QPointF, 4> deviceArea(QLine course, qreal scale)
{
    std::array<QPointF, 4> area = ShowCanvas::lineArea(course, scale);
    for (QPointF& corner : area)
        corner *= scale;
    return area;
}

// Qt's fill of the line's area as the box paints it, scaled, read back as
// runs. It is painted into an image just around it, moved there by whole
// device pixels.
std::vector<Run> qtRuns(QLine course, qreal scale, QRect around)
{
    QImage image(around.size(), QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.translate(-around.topLeft());
        painter.scale(scale, scale);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const std::array<QPointF, 4> area = ShowCanvas::lineArea(course, scale);
        painter.drawPolygon(area.data(), static_cast<int>(area.size()));
    }
    std::vector<Run> runs;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (!row[x])
                continue;
            const int left = x;
            while (x + 1 < image.width() && row[x + 1])
                ++x;
            runs.push_back({ around.left() + left, around.left() + x, around.top() + y });
        }
    }
    return runs;
}

std::vector<Run> filledRuns(QLine course, qreal scale)
{
    std::vector<Run> runs;
    const FilledRows rows(deviceArea(course, scale));
    rows.forEachRun(rows.bounds().top(), rows.bounds().bottom(), [&runs, &rows](int left, int right, int y) {
        EXPECT_TRUE(rows.bounds().contains(QRect(QPoint(left, y), QPoint(right, y)))) << "a run outside the bounds";
        runs.push_back({ left, right, y });
    });
    return runs;
}

std::vector<Run> rowsOf(const std::vector<Run>& runs, int top, int bottom)
{
    std::vector<Run> kept;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(kept),
        [top, bottom](const Run& run) { return run.y >= top && run.y <= bottom; });
    return kept;
}

std::vector<Run> walkedRuns(const FilledRows& rows, int top, int bottom)
{
    std::vector<Run> runs;
    rows.forEachRun(top, bottom, [&runs](int left, int right, int y) { runs.push_back({ left, right, y }); });
    return runs;
}

std::string describe(QLine course, qreal scale)
{
    return QStringLiteral("(%1, %2)-(%3, %4) at scale %5")
        .arg(course.x1())
        .arg(course.y1())
        .arg(course.x2())
        .arg(course.y2())
        .arg(scale)
        .toStdString();
}

void expectQtsPixels(QLine course)
{
    for (const qreal scale : Scales) {
        const QRect around = QRectF(QPointF(course.p1()) * scale, QPointF(course.p2()) * scale)
                                 .normalized()
                                 .toAlignedRect()
                                 .adjusted(-Margin, -Margin, Margin, Margin);
        EXPECT_EQ(qtRuns(course, scale, around), filledRuns(course, scale)) << describe(course, scale);
    }
}

QPoint inBox(float xTwips, float yTwips)
{
    return { core::Twips::ToPixels(xTwips) + core::ShowLayout::BackgroundBorderPixels,
        core::Twips::ToPixels(yTwips) + core::ShowLayout::BackgroundBorderPixels };
}

TEST(FilledRows, LightTheBeamsPixelsQtFillsWhereverTheSatelliteIs)
{
    for (const core::ShowLayout::LineEnds& beam : { core::ShowLayout::Line1, core::ShowLayout::Line2 }) {
        for (float y1 = beam.y1; y1 <= beam.y1 + BeamTravelTwips; y1 += BeamStepTwips)
            expectQtsPixels(QLine(inBox(beam.x1, y1), inBox(beam.x2, beam.y2)));
    }
}

TEST(FilledRows, LightThePixelsQtFillsForLinesAtEveryAngle)
{
    const QPoint centre(300, 200);
    for (int angle = 0; angle < Angles; ++angle) {
        const double radians = 2 * std::numbers::pi * angle / Angles;
        for (const int length : Lengths) {
            const QPoint end = centre
                + QPoint(static_cast<int>(std::lround(length * std::cos(radians))),
                    static_cast<int>(std::lround(length * std::sin(radians))));
            expectQtsPixels(QLine(centre, end));
        }
    }
}

// The server clips a line to each changed area by walking just the rows
// the area spans: a band of rows gives the same runs as the whole for them.
TEST(FilledRows, WalkJustTheRowsAsked)
{
    const QLine beam(inBox(core::ShowLayout::Line2.x1, core::ShowLayout::Line2.y1 + 1500),
        inBox(core::ShowLayout::Line2.x2, core::ShowLayout::Line2.y2));
    for (const qreal scale : { qreal(1), qreal(2), 200.0 / 802 }) {
        const FilledRows rows(deviceArea(beam, scale));
        const auto whole = filledRuns(beam, scale);
        const QRect bounds = rows.bounds();
        ASSERT_GT(bounds.height(), 8) << describe(beam, scale);
        const std::array<std::array<int, 2>, 5> bands { { { bounds.top() + 3, bounds.top() + 7 },
            { bounds.top() - 5, bounds.top() + 2 }, { bounds.bottom() - 1, bounds.bottom() + 9 },
            { bounds.bottom() + 1, bounds.bottom() + 4 }, { bounds.top() + 4, bounds.top() + 3 } } };
        for (const auto& [top, bottom] : bands) {
            EXPECT_EQ(rowsOf(whole, top, bottom), walkedRuns(rows, top, bottom))
                << describe(beam, scale) << ", rows " << top << " to " << bottom;
        }
    }
}

}

}
