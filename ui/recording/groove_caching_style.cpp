#include "ui/recording/groove_caching_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace recording {

GrooveCachingStyle::GrooveCachingStyle(QObject* parent) :
    QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(parent);
}

void GrooveCachingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A transient bar fades its groove in and out: it is painted as the style paints it.
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove)
        || styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The picture goes back where it was painted, pixel for pixel: smoothing has nothing to
    // do, and asked for (as widgets' painters are) it sends the raster engine the slow way.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(bar->rect.topLeft(), groove(*bar, painter->device()->devicePixelRatioF(), widget));
    painter->restore();
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

const QPixmap& GrooveCachingStyle::groove(const QStyleOptionSlider& bar, qreal pixelRatio, const QWidget* widget) const
{
    const GrooveKey key{bar.rect.size(), bar.orientation, bar.state, bar.direction, bar.palette.cacheKey(), pixelRatio};
    if (key == m_grooveKey && !m_groove.isNull())
        return m_groove;
    m_grooveKey = key;
    m_groove = QPixmap(bar.rect.size() * pixelRatio);
    m_groove.setDevicePixelRatio(pixelRatio);
    m_groove.fill(Qt::transparent);
    QStyleOptionSlider grooveAlone = bar;
    grooveAlone.rect.moveTopLeft(QPoint());
    grooveAlone.subControls = SC_ScrollBarGroove;
    QPainter painter(&m_groove);
    QProxyStyle::drawComplexControl(CC_ScrollBar, &grooveAlone, &painter, widget);
    return m_groove;
}

} // namespace recording
