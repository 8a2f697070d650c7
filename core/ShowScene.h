#pragma once

// The show's frame at a device scale: where the picture box and each part
// of it stand, in device pixels of the window; the boxes that changed since
// the window last drew; which pixels each beam lights; what lies under a
// point; the caption's font. The show's logic moves the parts in twips, as
// its handlers keep them; a window draws the scene through a SceneCanvas.
//
// One conversion takes twips to device pixels, rounded to the nearest:
// a part's corner goes to round(twips x scale / 15), its size to
// round(pixels x scale), so that a picture keeps its size wherever it
// stands. The picture box's border is round(scale) device pixels thick, at
// least one; below a scale of 1 that one pixel comes out of the picture, so
// that the box keeps its size at the scale.

#include "core/Colour.h"
#include "core/FilledRows.h"
#include "core/Geometry.h"
#include "core/Line.h"
#include "core/SceneCanvas.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korimbo::core {

// What lies under a point of the window: the bare window, the picture, or
// one of the controls over it (the satellite, the caption), which keep the
// input to themselves.
enum class ShowSurface { Window, Picture, Control };

struct ShowHit {
    ShowSurface surface = ShowSurface::Window;
    // In twips: of the window over the bare window, of the picture's inside
    // over the picture.
    float xTwips = 0;
};

struct CaptionFont {
    // The first that the system has, else its nearest.
    std::span<const std::string_view> families;
    float points = 0;
    // The text's height at the scene's scale, in device pixels.
    int pixelHeight = 0;
};

class ShowScene {
public:
    static constexpr std::size_t BeamCount = 2;

    ShowScene();

    // Device pixels to a pixel of the layout (96 dpi): 1, 1.25, 2 ... Lays
    // the scene out again; the whole window changes.
    void SetScale(double scale);
    double Scale() const { return m_scale; }

    // The parts' state, in twips as the show's logic keeps it.
    // The picture box's top-left corner in the window; the whole window
    // changes.
    void MoveBox(float leftTwips, float topTwips);
    void ShowBackground(int index);
    // Inside the picture box's border.
    void MoveSatellite(float topTwips);
    void MoveBeam(std::size_t index, const Line& line);
    void ShowCaption(std::string_view text);
    void ColourCaption(Rgb colour);

    int Background() const { return m_background; }
    std::string_view Caption() const { return m_caption; }
    Rgb CaptionColour() const { return m_captionColour; }
    const Line& Beam(std::size_t index) const { return m_beams.at(index); }

    // The layout at the scale, in device pixels of the window.
    Rect Box() const { return m_box; }
    // Inside the border: where the background goes.
    Rect Inside() const;
    Rect Satellite() const { return m_satellite; }
    Rect CaptionArea() const { return m_captionArea; }
    // The size a picture is resampled to for this scale.
    Size PictureSize(ScenePicture picture) const;
    CaptionFont Font() const;
    // The beam's lit pixels.
    const FilledRows& BeamRows(std::size_t index) const { return m_beamRows.at(index); }

    // What changed since ClearChanges: the whole window, or these boxes.
    bool WindowChanged() const { return m_windowChanged; }
    const std::vector<Rect>& Changes() const { return m_changes; }
    void ClearChanges();

    // Draws the scene within `boxes` of the window, layer over layer: the
    // black window, the border, the background, the beams, the satellite,
    // the caption. Each layer is drawn whole within the boxes, so a pixel
    // comes out the same whichever box draws it.
    void Compose(std::span<const Rect> boxes, SceneCanvas& canvas) const;

    ShowHit HitTest(Point at) const;

private:
    int device(float twips) const;
    int devicePixels(int pixels) const;
    int border() const;
    PointF beamEnd(float xTwips, float yTwips) const;
    void layOut();
    void layOutBeam(std::size_t index);
    void changed(Rect box);
    void changedBeam(std::size_t index, float oldY1);
    void changedSatellite(Rect left);
    // The boxes' parts in `area`, into the scratch list.
    std::span<const Rect> partsIn(std::span<const Rect> boxes, Rect area) const;

    double m_scale = 1;
    float m_boxLeft;
    float m_boxTop;
    int m_background = 0;
    float m_satelliteTop;
    std::array<Line, BeamCount> m_beams;
    std::string m_caption;
    Rgb m_captionColour;

    Rect m_box;
    Rect m_satellite;
    Rect m_captionArea;
    std::array<FilledRows, BeamCount> m_beamRows;

    bool m_windowChanged = true;
    std::vector<Rect> m_changes;
    // Kept between draws, so that a tick allocates nothing.
    mutable std::vector<Rect> m_parts;
    mutable std::vector<Rect> m_visible;
};

}
