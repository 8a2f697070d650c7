// The X server fills a beam from the runs the scene's FilledRows works out,
// where Qt's painter could fill the beam's area as a polygon: they must be
// the same pixels, for the show's beams wherever the satellite takes them
// and for lines at every angle, at every scale a scene takes (whole and
// fractional device pixel ratios, and shrunk into a host's pane). Among them:
// a line running right along a row, shrunk so that its sides fall on half
// pixels, where Qt would fill a rectangle's corners by another rule.

#include "core/BeamArea.h"
#include "core/FilledRows.h"
#include "core/ShowLayout.h"
#include "core/ShowScene.h"
#include "core/Twips.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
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

namespace {

// The scales: whole and fractional ratios, and a picture 802 pixels wide
// shrunk to 200.
constexpr std::array<double, 8> Scales { 1, 1.25, 1.5, 2, 3, 0.25, 200.0 / 802, 152.0 / 802 };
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

// Qt's fill of the area, read back as runs. It is painted into an image just
// around it, moved there by whole device pixels.
std::vector<Run> qtRuns(const std::array<core::PointF, 4>& area, QRect around)
{
    QImage image(around.size(), QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.translate(-around.topLeft());
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        QPolygonF corners;
        for (const core::PointF& corner : area)
            corners << QPointF(corner.x, corner.y);
        painter.drawPolygon(corners);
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

std::vector<Run> walkedRuns(const core::FilledRows& rows, int top, int bottom)
{
    std::vector<Run> runs;
    rows.forEachRun(top, bottom, [&runs](int left, int right, int y) { runs.push_back({ left, right, y }); });
    return runs;
}

std::vector<Run> filledRuns(const core::FilledRows& rows)
{
    const core::Rect bounds = rows.bounds();
    std::vector<Run> runs = walkedRuns(rows, bounds.top, bounds.bottom() - 1);
    for (const Run& run : runs) {
        EXPECT_TRUE(run.left >= bounds.left && run.right < bounds.right() && run.y >= bounds.top
            && run.y < bounds.bottom())
            << "a run outside the bounds";
    }
    return runs;
}

std::vector<Run> rowsOf(const std::vector<Run>& runs, int top, int bottom)
{
    std::vector<Run> kept;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(kept),
        [top, bottom](const Run& run) { return run.y >= top && run.y <= bottom; });
    return kept;
}

std::string describe(core::PointF from, core::PointF to, double scale)
{
    return QStringLiteral("(%1, %2)-(%3, %4) at scale %5")
        .arg(from.x)
        .arg(from.y)
        .arg(to.x)
        .arg(to.y)
        .arg(scale)
        .toStdString();
}

// Around the device pixels a line from `from` to `to` may light.
QRect around(core::PointF from, core::PointF to)
{
    return QRectF(QPointF(from.x, from.y), QPointF(to.x, to.y))
        .normalized()
        .toAlignedRect()
        .adjusted(-Margin, -Margin, Margin, Margin);
}

void expectQtsPixels(core::PointF from, core::PointF to, double scale)
{
    const std::array<core::PointF, 4> area = core::BeamArea(from, to, scale);
    EXPECT_EQ(qtRuns(area, around(from, to)), filledRuns(core::FilledRows(area))) << describe(from, to, scale);
}

// A beam's end as the scene places it: the centre of the device pixel its
// twips round to, inside the picture box's border.
core::PointF beamEnd(const core::ShowScene& scene, float xTwips, float yTwips)
{
    const auto device = [&scene](float twips) {
        return std::floor(twips * scene.Scale() / core::Twips::PerPixel + 0.5);
    };
    const core::Rect inside = scene.Inside();
    return { inside.left + device(xTwips) + 0.5, inside.top + device(yTwips) + 0.5 };
}

TEST(FilledRows, TheScenesBeamsLightThePixelsQtFillsWhereverTheSatelliteIs)
{
    const std::array<core::ShowLayout::LineEnds, core::ShowScene::BeamCount> beams {
        core::ShowLayout::Line1, core::ShowLayout::Line2
    };
    for (const double scale : Scales) {
        core::ShowScene scene;
        scene.SetScale(scale);
        for (std::size_t i = 0; i < beams.size(); ++i) {
            const core::ShowLayout::LineEnds& beam = beams[i];
            for (float y1 = beam.y1; y1 <= beam.y1 + BeamTravelTwips; y1 += BeamStepTwips) {
                scene.MoveBeam(i, { beam.x1, y1, beam.x2, beam.y2, {} });
                const core::PointF from = beamEnd(scene, beam.x1, y1);
                const core::PointF to = beamEnd(scene, beam.x2, beam.y2);
                EXPECT_EQ(qtRuns(core::BeamArea(from, to, scale), around(from, to)), filledRuns(scene.BeamRows(i)))
                    << "beam " << i + 1 << " " << describe(from, to, scale);
            }
        }
    }
}

TEST(FilledRows, LightThePixelsQtFillsForLinesAtEveryAngle)
{
    const core::PointF centre { 300, 200 };
    for (const double scale : Scales) {
        // Ends at the centres of device pixels, as the scene places them.
        const core::PointF from { std::floor(centre.x * scale) + 0.5, std::floor(centre.y * scale) + 0.5 };
        for (int angle = 0; angle < Angles; ++angle) {
            const double radians = 2 * std::numbers::pi * angle / Angles;
            for (const int length : Lengths) {
                const core::PointF to { from.x + std::round(length * scale * std::cos(radians)),
                    from.y + std::round(length * scale * std::sin(radians)) };
                expectQtsPixels(from, to, scale);
            }
        }
    }
}

// The server clips a beam to each changed area by walking just the rows the
// area spans: a band of rows gives the same runs as the whole for them.
TEST(FilledRows, WalkJustTheRowsAsked)
{
    for (const double scale : { 1.0, 1.5, 2.0, 200.0 / 802 }) {
        core::ShowScene scene;
        scene.SetScale(scale);
        const core::ShowLayout::LineEnds& beam = core::ShowLayout::Line2;
        scene.MoveBeam(1, { beam.x1, beam.y1 + 1500, beam.x2, beam.y2, {} });
        const core::FilledRows& rows = scene.BeamRows(1);
        const auto whole = filledRuns(rows);
        const core::Rect bounds = rows.bounds();
        ASSERT_GT(bounds.height, 8) << "at scale " << scale;
        const int top = bounds.top;
        const int bottom = bounds.bottom() - 1;
        const std::array<std::array<int, 2>, 5> bands { { { top + 3, top + 7 }, { top - 5, top + 2 },
            { bottom - 1, bottom + 9 }, { bottom + 1, bottom + 4 }, { top + 4, top + 3 } } };
        for (const auto& [from, to] : bands) {
            EXPECT_EQ(rowsOf(whole, from, to), walkedRuns(rows, from, to))
                << "at scale " << scale << ", rows " << from << " to " << to;
        }
    }
}

}

}
