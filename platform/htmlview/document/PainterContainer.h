// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/document/CssFonts.h"
#include "htmlview/document/DisplayInfo.h"
#include "htmlview/document/GlyphRaster.h"
#include "htmlview/document/Kerning.h"
#include "htmlview/document/PageImages.h"

#include "core/Colors.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <litehtml.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace htmlview {

// Draws a litehtml document with QPainter and answers the engine's questions about fonts,
// images, units and the client area. One instance serves one view; documents must be destroyed
// before it, since they hand back the fonts they got from it.
class PainterContainer : public litehtml::document_container
{
public:
    // Background pictures that background-size scales are scaled into copies, smoothly, until
    // the copies of one paint reach 4 M pixels (16 MB, some 40 to 100 ms of scaling on one
    // core); past that, the rest are scaled as they are drawn, which costs only what is in view.
    // Without it, a page of 100 small elements each scaling its picture to 8192 px spent minutes
    // and 280 MB on every paint. Copies keep the pixels of ordinary pages as they were: a
    // full-window picture (1920 x 1080) is 2 M pixels.
    static constexpr qint64 scaledPixelBudget = 4 * 1024 * 1024;
    // Tiles up to this many pixels (64 x 64) are always copied.
    static constexpr qint64 smallTilePixels = 64 * 64;

    struct Font
    {
        QFont font; // what is drawn and measured: upright when `oblique`
        QFontMetrics metrics;
        LineMetrics line;     // what the engine lays lines out with
        bool oblique = false; // italic drawn by slanting `font`
        int id = 0;           // its words' measures and slanted images are kept under this number
        // The font's pair kerning, for the faces drawn from their bitmaps; null for the others.
        std::shared_ptr<const PairKerning> kerning;
        // The outline faces' shaping, placing glyphs at fractions of a pixel; null for the
        // faces drawn from their bitmaps and the slanted ones.
        std::shared_ptr<const OutlineShaper> outline;
    };

    // Words measured, in all fonts: far more than a page of the program's holds.
    static constexpr qsizetype maxCachedWidths = 8192;

    // Fonts kept from page to page: far more than any page of the program's asks for.
    static constexpr qsizetype maxCachedFonts = 256;

    PainterContainer();
    ~PainterContainer();

    void setDisplay(const DisplayInfo &display);
    // The system colours a page's CSS names (ButtonFace, ...) resolve to; read while parsing.
    void setSystemPalette(const SystemPalette &palette) { m_palette = palette; }
    const SystemPalette &systemPalette() const { return m_palette; }
    // The host's rules for fonts; the fonts kept are made anew.
    void setFontPolicy(const FontPolicy &policy);
    // Without pictures, images take no room and backgrounds show their colour only.
    void setImagesEnabled(bool enabled) { m_images.setEnabled(enabled); }

    // Where relative image addresses are looked up: the directory of the page.
    void setBaseDirectory(const QString &directory) { m_images.setBaseDirectory(directory); }
    void setClientSize(const QSize &size) { m_clientSize = size; }
    void clearImages() { m_images.clear(); }
    // Fonts, the widths of their words and their slanted words are kept from page to page; a
    // change in the installed fonts makes them stale.
    void clearFonts();

    // Where the page's text sits off the engine's baselines, by the page place of each word's
    // box: what the engine rounds otherwise than Chromium.
    void setBaselineShifts(QHash<QPoint, int> shifts) { m_baselineShifts = std::move(shifts); }

    // Drawing calls are valid only between these two; area is what needs painting, in painter
    // coordinates, and the page's origin lies at `origin` there.
    void beginPaint(QPainter *painter, const QRect &area, const QPoint &origin = {});
    void endPaint();

    static const Font *fontFromHandle(litehtml::uint_ptr handle)
    {
        return reinterpret_cast<const Font *>(handle);
    }

    // A disc, circle or square list marker where Chromium draws it (symbolMarkerRect).
    void drawSymbolMarker(litehtml::uint_ptr hdc, litehtml::list_style_type type,
                          litehtml::web_color color, const QRectF &rect);

    // The line metrics of a font the engine holds, at `pixelSize` in fractions of a pixel.
    LineMetrics lineMetricsAt(litehtml::uint_ptr handle, qreal pixelSize);

    // A font the engine holds, its outline glyphs shaped, measured and drawn at `pixelSize` in
    // fractions of a pixel, as Chromium draws a 1.17em heading of 14 pixels at 16.38: a handle
    // the container keeps for its own lifetime. The handle itself for the faces drawn from their
    // bitmaps, the slanted ones, and once far more sizes than pages ask for are held.
    litehtml::uint_ptr exactSizeFont(litehtml::uint_ptr handle, qreal pixelSize);
    // Fonts at exact sizes held at most.
    static constexpr qsizetype maxExactFonts = 1024;

    // A CSS colour value as the page wrote it; nothing for a value that is not a colour.
    std::optional<QColor> parseColor(const char *value);

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t *faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics *fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t *text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t *text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position &pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t *get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker &marker) override;
    void load_image(const litehtml::tchar_t *src, const litehtml::tchar_t *baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t *src, const litehtml::tchar_t *baseurl,
                        litehtml::size &sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint &bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders &borders,
                      const litehtml::position &draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t *caption) override;
    void set_base_url(const litehtml::tchar_t *base_url) override;
    void link(const std::shared_ptr<litehtml::document> &doc,
              const litehtml::element::ptr &el) override;
    void on_anchor_click(const litehtml::tchar_t *url, const litehtml::element::ptr &el) override;
    void set_cursor(const litehtml::tchar_t *cursor) override;
    void transform_text(litehtml::tstring &text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring &text, const litehtml::tstring &url,
                    litehtml::tstring &baseurl) override;
    void set_clip(const litehtml::position &pos, const litehtml::border_radiuses &bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position &client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t *tag_name, const litehtml::string_map &attributes,
                   const std::shared_ptr<litehtml::document> &doc) override;
    void get_media_features(litehtml::media_features &media) const override;
    void get_language(litehtml::tstring &language, litehtml::tstring &culture) const override;
    litehtml::tstring resolve_color(const litehtml::tstring &color) const override;

private:
    QPainter *painterFor(litehtml::uint_ptr hdc) const;
    // Text in an outline face as Chromium draws it, the glyphs at Chromium's places (and with
    // its coverage where the painter draws one to one onto whole pixels).
    void drawOutlineText(QPainter &painter, const Font &font, const QPoint &baseline,
                         const QString &text);
    void applyClip();
    int dpi() const;

    DisplayInfo m_display;
    QSize m_clientSize;
    PageImages m_images;
    SystemPalette m_palette = SystemPalette::classic();
    FontPolicy m_fontPolicy;
    // Where the last kerned word drawn ended: the engine places words at whole pixels, Chromium
    // runs its pen on through a line's spaces by fractions, and the next word takes up the
    // fraction from here.
    struct PenEnd
    {
        int font = 0;
        int baseline = 0;
        int x = 0;          // the whole pixel the engine ends the word at
        qreal fraction = 0; // how far the kerned pen is from it
        QString last;       // the word's last letter, for the outline faces' kerning
        bool outline = false;
        int space = 0;          // the engine's space after the word, in its font
        qreal spaceAdvance = 0; // Chromium's
    };
    std::optional<PenEnd> m_pen;
    QHash<QByteArray, Font> m_fonts;
    int m_lastFontId = 0;
    QHash<std::pair<int, QByteArray>, int> m_widths;
    // Line metrics at exact sizes, by font number and thousandths of a pixel.
    QHash<std::pair<int, qint64>, LineMetrics> m_exactLines;
    // Fonts at exact sizes, by the whole-size font's number and thousandths of a pixel; never
    // dropped, since a page's elements hold them.
    std::map<std::pair<int, qint64>, std::unique_ptr<Font>> m_exactFonts;
    SlantedWords m_slanted;
    OutlineWords m_outlineWords;
    QPainter *m_painter = nullptr;
    QRect m_paintArea;
    QPoint m_origin;
    QHash<QPoint, int> m_baselineShifts;
    qint64 m_scaledPixelsLeft = scaledPixelBudget;
    std::vector<QRect> m_clips;
};

} // namespace htmlview
