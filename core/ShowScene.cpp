/*
 * Keeps the show window's scene in device pixels, worked out from its twips layout at the current
 * scale, and paints it on request. Each change to the picture box, the satellite, a beam or the
 * caption lays out what it moves and records the pixels that need repainting in m_changes, unless
 * the whole window is already marked changed. Compose paints whatever boxes it is given, layer by
 * layer, onto a SceneCanvas, and ClearChanges empties the record once it is painted. HitTest turns
 * a pointer position back into the surface under it and an x in twips.
 */
#include "core/ShowScene.h"

#include "core/BeamArea.h"
#include "core/Captions.h"
#include "core/LineBand.h"
#include "core/ShowLayout.h"
#include "core/Twips.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace korimbo::core {

using namespace ShowLayout;

namespace {

// Halves round up, as raster engines place pixel centres.
int nearest(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// Beams start at their design ends in the layout's beam colour.
Line designLine(const LineEnds& ends) { return { ends.x1, ends.y1, ends.x2, ends.y2, FromBgr(BeamColour) }; }

// The parts of `box` outside `cover`, up to four: the bands above and below
// it, and beside it between those.
template <typename Add>
void outside(const Rect& box, const Rect& cover, Add&& add)
{
    // Without overlap `box` is its own outside. With `box` {0,0,10,10} and `cover` {3,3,4,4} the
    // pieces are {0,0,10,3}, {0,7,10,3}, {0,3,3,4} and {7,3,3,4}, which never overlap one another.
    const Rect common = Intersection(box, cover);
    if (common.empty()) {
        add(box);
        return;
    }
    const Rect pieces[] { { box.left, box.top, box.width, common.top - box.top },
        { box.left, common.bottom(), box.width, box.bottom() - common.bottom() },
        { box.left, common.top, common.left - box.left, common.height },
        { common.right(), common.top, box.right() - common.right(), common.height } };
    for (const Rect& piece : pieces) {
        if (!piece.empty())
            add(piece);
    }
}

}

ShowScene::ShowScene()
    : m_boxLeft(BackgroundDesignLeft)
    , m_boxTop(BackgroundDesignTop)
    , m_satelliteTop(SatelliteTop)
    , m_beams { designLine(ShowLayout::Line1), designLine(ShowLayout::Line2) }
    , m_caption(Captions::Text(0))
    , m_captionColour(FromBgr(CaptionDesignColour))
{
    // layOut needs the twips positions set above; it fills every pixel rectangle and the beams'
    // rows.
    layOut();
}

void ShowScene::SetScale(double scale)
{
    // The negated test also turns away NaN, and the check comes before anything changes.
    if (!(scale > 0) || !std::isfinite(scale))
        throw std::invalid_argument("a scene's scale is a positive number");
    m_scale = scale;
    layOut();
    // Everything moves with the scale, so the whole window is marked changed rather than single
    // parts.
    m_windowChanged = true;
}

// Twips to device pixels: a length of one pixel's worth of twips gives 2 at scale 2 and 1 at scale
// 0.6.
int ShowScene::device(float twips) const { return nearest(static_cast<double>(twips) * m_scale / Twips::PerPixel); }

// Never below one pixel, so a one-pixel border stays visible when scaled down: 1 pixel gives 1 at
// scale 0.4 and 2 at scale 1.5.
int ShowScene::devicePixels(int pixels) const { return std::max(1, nearest(pixels * m_scale)); }

int ShowScene::border() const { return devicePixels(BackgroundBorderPixels); }

Rect ShowScene::Inside() const
{
    const int edge = border();
    // The box less its border on every side; the children are placed from this rectangle's corner.
    return { m_box.left + edge, m_box.top + edge, m_box.width - 2 * edge, m_box.height - 2 * edge };
}

Size ShowScene::PictureSize(ScenePicture picture) const
{
    return picture == ScenePicture::Background ? Inside().size() : m_satellite.size();
}

CaptionFont ShowScene::Font() const
{
    // The point size goes to twips and then to device pixels like any other length.
    return { CaptionFontFamilies, CaptionFontPoints, device(CaptionFontPoints * Twips::PerPoint) };
}

// The centre of the device pixel a beam's end lies in.
PointF ShowScene::beamEnd(float xTwips, float yTwips) const
{
    const Rect inside = Inside();
    return { inside.left + device(xTwips) + 0.5, inside.top + device(yTwips) + 0.5 };
}

void ShowScene::layOut()
{
    // The box comes first, since Inside and so every child depend on it. Sizes are taken from
    // whole design pixels and then scaled, positions from twips directly.
    m_box = { device(m_boxLeft), device(m_boxTop), devicePixels(Twips::ToPixels(BackgroundWidth)),
        devicePixels(Twips::ToPixels(BackgroundHeight)) };
    const Rect inside = Inside();
    m_satellite = { inside.left + device(SatelliteLeft), inside.top + device(m_satelliteTop),
        devicePixels(Twips::ToPixels(SatelliteWidth)), devicePixels(Twips::ToPixels(SatelliteHeight)) };
    m_captionArea = { inside.left + device(CaptionLeft), inside.top + device(CaptionTop),
        devicePixels(Twips::ToPixels(CaptionWidth)), devicePixels(Twips::ToPixels(CaptionHeight)) };
    for (std::size_t i = 0; i < BeamCount; ++i)
        layOutBeam(i);
}

void ShowScene::layOutBeam(std::size_t index)
{
    // The beam is rasterised into rows here, once per change, so Compose only walks the rows.
    const Line& line = m_beams.at(index);
    m_beamRows.at(index) = FilledRows(BeamArea(beamEnd(line.X1, line.Y1), beamEnd(line.X2, line.Y2), m_scale));
}

void ShowScene::MoveBox(float leftTwips, float topTwips)
{
    m_boxLeft = leftTwips;
    m_boxTop = topTwips;
    layOut();
    // Moving the box moves every child, so the whole window is changed.
    m_windowChanged = true;
}

void ShowScene::ShowBackground(int index)
{
    m_background = index;
    // A new background changes the whole box, border included.
    changed(m_box);
}

void ShowScene::MoveSatellite(float topTwips)
{
    // Only the top moves; the old rectangle is kept so changedSatellite can repaint what it
    // uncovers.
    const Rect left = m_satellite;
    m_satelliteTop = topTwips;
    m_satellite.top = Inside().top + device(topTwips);
    changedSatellite(left);
}

void ShowScene::MoveBeam(std::size_t index, const Line& line)
{
    // The old first-end Y is kept for the band between the courses; that band is taken at the new
    // X1, so it covers a move of the first end along Y only, as the motion tick makes.
    const float oldY1 = m_beams.at(index).Y1;
    m_beams.at(index) = line;
    layOutBeam(index);
    changedBeam(index, oldY1);
}

void ShowScene::ShowCaption(std::string_view text)
{
    m_caption = text;
    changed(m_captionArea);
}

void ShowScene::ColourCaption(Rgb colour)
{
    m_captionColour = colour;
    changed(m_captionArea);
}

void ShowScene::ClearChanges()
{
    // Called once the recorded changes have been painted; later changes start a new record.
    m_windowChanged = false;
    m_changes.clear();
}

void ShowScene::changed(Rect box)
{
    // While the whole window is changed no single part is worth recording; parts outside the box
    // are dropped, as only a window change repaints there.
    if (m_windowChanged)
        return;
    box = Intersection(box, m_box);
    if (!box.empty())
        m_changes.push_back(box);
}

// The satellite leaves what it no longer covers and takes its new place.
void ShowScene::changedSatellite(Rect left)
{
    // With the old rectangle at top 10 and the new at 13, same height, the one outside piece is
    // the three-row band from 10, recorded before the new rectangle.
    outside(left, m_satellite, [this](const Rect& piece) { changed(piece); });
    changed(m_satellite);
}

// The band between the beam's old and new course, with room for the pixels
// that a beam thicker than a device pixel lights beside its course.
void ShowScene::changedBeam(std::size_t index, float oldY1)
{
    const Line& line = m_beams.at(index);
    const auto pixel = [this](float x, float y) {
        const PointF end = beamEnd(x, y);
        return Point { static_cast<int>(std::floor(end.x)), static_cast<int>(std::floor(end.y)) };
    };
    // Scales up to 1 need no room; 2.3 gives ceil(2.3) - 1 = 2 pixels on each side.
    const int room = static_cast<int>(std::ceil(std::max(1.0, m_scale))) - 1;
    for (const Rect& box : LineBand(pixel(line.X1, oldY1), pixel(line.X1, line.Y1), pixel(line.X2, line.Y2)))
        changed({ box.left - room, box.top - room, box.width + 2 * room, box.height + 2 * room });
}

std::span<const Rect> ShowScene::partsIn(std::span<const Rect> boxes, Rect area) const
{
    // The result is m_parts itself, good only until m_parts is next cleared, so each caller hands
    // it to the canvas at once.
    m_parts.clear();
    for (const Rect& box : boxes) {
        const Rect part = Intersection(box, area);
        if (!part.empty())
            m_parts.push_back(part);
    }
    return m_parts;
}

void ShowScene::Compose(std::span<const Rect> boxes, SceneCanvas& canvas) const
{
    m_parts.clear();
    for (const Rect& box : boxes)
        outside(box, m_box, [this](const Rect& piece) { m_parts.push_back(piece); });
    if (!m_parts.empty())
        canvas.Fill(FromBgr(WindowColour), m_parts);

    // The satellite and the caption are the picture's own controls, shown
    // within its border; beneath the satellite nothing shows.
    const Rect inside = Inside();
    const Rect satellite = Intersection(m_satellite, inside);
    m_visible.clear();
    for (const Rect& box : boxes) {
        const Rect part = Intersection(box, m_box);
        if (!part.empty() && !satellite.contains(part))
            m_visible.push_back(part);
    }
    m_parts.clear();
    for (const Rect& box : m_visible)
        outside(box, inside, [this](const Rect& piece) { m_parts.push_back(piece); });
    if (!m_parts.empty())
        canvas.Fill(FromBgr(BackgroundBorderColour), m_parts);
    if (const auto parts = partsIn(m_visible, inside); !parts.empty())
        canvas.DrawPicture(ScenePicture::Background, parts, inside.topLeft());

    // Beams of one colour in a row go in one fill: the order between them
    // changes no pixel.
    m_parts.clear();
    for (std::size_t i = 0; i < BeamCount; ++i) {
        const FilledRows& rows = m_beamRows.at(i);
        const Rect bounds = rows.bounds();
        for (const Rect& box : m_visible) {
            if (Intersection(box, bounds).empty())
                continue;
            // Rows and columns are inclusive here, hence the -1s: box {10,5,4,3} asks for rows 5
            // to 7 and keeps columns 10 to 13.
            rows.forEachRun(box.top, box.bottom() - 1, [this, &box](int left, int right, int y) {
                const int from = std::max(left, box.left);
                const int to = std::min(right, box.right() - 1);
                if (from <= to)
                    m_parts.push_back({ from, y, to - from + 1, 1 });
            });
        }
        const Rgb colour = m_beams.at(i).BorderColor;
        // Flushed at the last beam or before a beam of another colour.
        if (!m_parts.empty() && (i + 1 == BeamCount || m_beams.at(i + 1).BorderColor != colour)) {
            canvas.Fill(colour, m_parts);
            m_parts.clear();
        }
    }

    // The satellite and the caption take the boxes as given, not m_visible, since they draw over
    // parts that the satellite covers whole.
    if (const auto parts = partsIn(boxes, satellite); !parts.empty())
        canvas.DrawPicture(ScenePicture::Satellite, parts, m_satellite.topLeft());
    if (const auto parts = partsIn(boxes, Intersection(m_captionArea, inside)); !parts.empty())
        canvas.DrawCaption(m_caption, m_captionColour, m_captionArea, parts);
}

ShowHit ShowScene::HitTest(Point at) const
{
    // Dividing by the scale undoes it before the pixels become twips.
    const auto twips = [this](int pixels) { return Twips::FromPixels(static_cast<float>(pixels / m_scale)); };
    if (!m_box.contains(at))
        return { ShowSurface::Window, twips(at.x) };
    // These are tested on their full rectangles, not clipped to the inside, and give x 0.
    if (m_satellite.contains(at) || m_captionArea.contains(at))
        return { ShowSurface::Control, 0 };
    // A point on the picture counts its x from the inside's left, border excluded.
    return { ShowSurface::Picture, twips(at.x - Inside().left) };
}

}
