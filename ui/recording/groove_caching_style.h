#pragma once
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <QStyle>

class QStyleOptionSlider;

namespace recording {

// The application's style for a scroll bar that is repainted on every reading, with its
// groove painted once and kept. The groove fills the whole bar with a gradient and draws
// lines along it; in a tall bar the raster engine splits such fills among worker threads,
// and waking them costs more than the fill. The groove depends on the bar's size, state
// and palette alone, not on the slider, so it is kept as a picture until one of those
// changes; slider and arrows are painted by the style as always, on top of it.
class GrooveCachingStyle : public QProxyStyle {
public:
    // A new instance of the application's current style, owned by this one.
    explicit GrooveCachingStyle(QObject* parent);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    struct GrooveKey {
        QSize size;
        Qt::Orientation orientation = Qt::Vertical;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        qreal pixelRatio = 1;
        bool operator==(const GrooveKey&) const = default;
    };

    const QPixmap& groove(const QStyleOptionSlider& bar, qreal pixelRatio, const QWidget* widget) const;

    mutable GrooveKey m_grooveKey;
    mutable QPixmap m_groove;
};

} // namespace recording
