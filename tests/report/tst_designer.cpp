// SPDX-License-Identifier: GPL-3.0-or-later

// The designer over the layout model: moving, resizing, snapping, properties, alignment, adding
// and deleting, undo and redo; the canvas turns mouse and keys into those operations; a template
// edited in the designer saves and loads back the same.

#include "datapipeline.h"
#include "designcanvas.h"
#include "designdocument.h"
#include "items.h"
#include "layoutdesigner.h"
#include "layoutjson.h"
#include "report.h"
#include "textdump.h"

#include <QtTest>

using namespace tessela::report;

namespace {

const BandRef Detail{BandRef::Kind::Detail};
const BandRef Title{BandRef::Kind::Title};

// Every test here starts from this fixed layout. The title holds one label. The detail holds a
// field at x 0, an amount at x 60 and a small label at x 100, at indices 0, 1 and 2 in that order.
// Several tests compare against a fresh sample() to show that undo restored every field.
ReportLayout sample()
{
    ReportLayout layout;
    layout.name = QStringLiteral("ppAmostra");
    layout.pipeline = QStringLiteral("Dados");
    layout.title.height = 10;
    layout.title.items = {items::label(QStringLiteral("TÍTULO"), QRectF(10, 2, 60, 6),
                                       items::font(QStringLiteral("Arial"), 12, true))};
    layout.detail.height = 6;
    layout.detail.items
        = {items::field(QStringLiteral("NOME"), QRectF(0, 1, 50, 4), items::font("Roman 20cpi", 8)),
           items::amount(QStringLiteral("VALOR"), QRectF(60, 1, 30, 4),
                         items::font("Roman 20cpi", 8), QStringLiteral("#,0.00")),
           items::label(QStringLiteral("x"), QRectF(100, 2, 10, 3), items::font("Arial", 8))};
    return layout;
}

// Reads an item's geometry through the document, so the index is its position in the band's item
// list at the moment of the call.
QRectF geometry(const DesignDocument &d, int index, BandRef band = Detail)
{
    return d.item({band, index}).geometry;
}

} // namespace

class tst_Designer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moveAndResize_data();
    void moveAndResize();
    void dragIsOneChange();
    void propertiesAndBandOptions();
    void alignSeveral_data();
    void alignSeveral();
    void addDeleteUndoRedo();
    void canvasMouseAndKeys();
    void roundTripThroughTheDesigner();
};

// Each row gives whether the grid is on, resize or move, the offset in millimetres, and the name
// field's geometry (0, 1, 50, 4) afterwards. A snapped move takes (0+2.4, 1+0.7) = (2.4, 1.7) to
// (2, 2). A snapped resize takes width 50-10.6 = 39.4 to 39 and height 4+1.2 = 5.2 to 5, and the
// origin stays put.
void tst_Designer::moveAndResize_data()
{
    QTest::addColumn<bool>("snap");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("move, snapped") << true << false << QPointF(2.4, 0.7) << QRectF(2, 2, 50, 4);
    QTest::newRow("move, free") << false << false << QPointF(2.4, 0.7) << QRectF(2.4, 1.7, 50, 4);
    QTest::newRow("resize, snapped") << true << true << QPointF(-10.6, 1.2) << QRectF(0, 1, 39, 5);
    // Width 50-80 and height 4-10 would both go negative, so both are held at 0.5 mm.
    QTest::newRow("never below half a millimetre")
        << false << true << QPointF(-80, -10) << QRectF(0, 1, 0.5, 0.5);
}

void tst_Designer::moveAndResize()
{
    QFETCH(bool, snap);
    QFETCH(bool, resize);
    QFETCH(QPointF, by);
    QFETCH(QRectF, expected);
    DesignDocument d(sample());
    d.snap = snap;
    d.select({Detail, 0});
    if (resize)
        d.resizeSelection(by.x(), by.y());
    else
        d.moveSelection(by.x(), by.y());
    QCOMPARE(geometry(d, 0), expected);
    QCOMPARE(geometry(d, 1), QRectF(60, 1, 30, 4)); // not selected
    // Undoing the single change must restore the exact layout and also clear modified(), so
    // modified() follows the undo position and not just whether any edit was ever made.
    QVERIFY(d.modified());
    d.undo();
    QCOMPARE(d.layout(), sample());
    QVERIFY(!d.modified());
    // Redo replays the stored change and lands on the same snapped or clamped geometry.
    d.redo();
    QCOMPARE(geometry(d, 0), expected);
}

void tst_Designer::dragIsOneChange()
{
    DesignDocument d(sample());
    d.select({Detail, 0});
    d.select({Detail, 1}, true);
    // Both items are selected. Each dragTo is an offset from the positions at beginDrag, so the
    // second call replaces the first. With the default snap, 0+3.2 and 1+1.9 round to (3, 3), and
    // 60+3.2 rounds to 63.
    d.beginDrag();
    d.dragTo(QPointF(1, 0), false);
    d.dragTo(QPointF(3.2, 1.9), false); // offsets from where the drag began
    d.endDrag();
    QCOMPARE(geometry(d, 0), QRectF(3, 3, 50, 4));
    QCOMPARE(geometry(d, 1), QRectF(63, 3, 30, 4));
    // The whole drag undoes in one step and leaves nothing on the stack, so the intermediate
    // dragTo calls recorded no steps of their own.
    d.undo();
    QCOMPARE(d.layout(), sample());
    QVERIFY(!d.canUndo());
    // A click that does not move is no change.
    d.beginDrag();
    d.endDrag();
    QVERIFY(!d.canUndo());
}

void tst_Designer::propertiesAndBandOptions()
{
    ReportLayout grouped = sample();
    grouped.groups.push_back(
        {.name = QStringLiteral("Vinculo"), .breakField = QStringLiteral("NOME")});
    grouped.groups[0].header.height = 5;
    DesignDocument d(grouped);
    // The amount item, index 1 of the detail band. Each value set below differs from the one in
    // sample(), so each set is one undo step.
    const ItemRef amount{Detail, 1};
    d.setItemProperty(amount, ItemProperty::Field, QStringLiteral("SALDO"));
    d.setItemProperty(amount, ItemProperty::DisplayFormat, QStringLiteral("#,0.0000"));
    d.setItemProperty(amount, ItemProperty::FontName, QStringLiteral("Tahoma"));
    d.setItemProperty(amount, ItemProperty::FontSize, 9.5);
    d.setItemProperty(amount, ItemProperty::Bold, true);
    d.setItemProperty(amount, ItemProperty::Alignment, int(Alignment::Center));
    d.setItemProperty(amount, ItemProperty::Visible, false);
    d.setItemProperty(amount, ItemProperty::BlankWhenZero, true);
    // Group bands are referenced by kind plus the group's index; this is the header of the only
    // group, which was given height 5 above.
    const BandRef header{BandRef::Kind::GroupHeader, 0};
    // 7.6 is rounded to the 1 mm grid, which gives the 8.0 checked below.
    d.setBandProperty(header, BandProperty::Height, 7.6);
    d.setBandProperty(header, BandProperty::NewPage, true);
    d.setBandProperty(Detail, BandProperty::Visible, false);
    const ReportItem &item = d.item(amount);
    QCOMPARE(item.field, QStringLiteral("SALDO"));
    QCOMPARE(item.displayFormat, QStringLiteral("#,0.0000"));
    QCOMPARE(item.font, (FontSpec{QStringLiteral("Tahoma"), 9.5, true}));
    QCOMPARE(item.alignment, Alignment::Center);
    QVERIFY(!item.visible);
    QVERIFY(item.blankWhenZero);
    QCOMPARE(d.layout().groups[0].header.height, 8.0); // snapped
    QVERIFY(d.layout().groups[0].newPage);
    QVERIFY(!d.layout().detail.visible);
    // Setting what is already there is no change to undo.
    d.setItemProperty(amount, ItemProperty::Bold, true);
    // Eight item properties and three band properties make eleven steps. The repeated Bold added
    // none, so eleven undos reach the original and empty the stack.
    for (int i = 0; i < 11; ++i)
        d.undo();
    QCOMPARE(d.layout(), grouped);
    QVERIFY(!d.canUndo());
}

void tst_Designer::alignSeveral_data()
{
    // Each row gives the edge and the geometry that the small label (100, 2, 10, 3) must have
    // after it is aligned to the amount.
    QTest::addColumn<AlignEdge>("edge");
    QTest::addColumn<QRectF>("second");
    // Anchored on the first selected item, the amount at (60, 1, 30, 4).
    QTest::newRow("left") << AlignEdge::Left << QRectF(60, 2, 10, 3);
    // The right edges meet at 60+30 = 90, so the label's x becomes 90-10 = 80.
    QTest::newRow("right") << AlignEdge::Right << QRectF(80, 2, 10, 3);
    QTest::newRow("top") << AlignEdge::Top << QRectF(100, 1, 10, 3);
    // The amount's bottom is 1+4 = 5, so the label, 3 high, sits at y 2, where it already was.
    QTest::newRow("bottom") << AlignEdge::Bottom << QRectF(100, 2, 10, 3);
    // The amount's centre is 1+4/2 = 3, so the label centred there starts at 3-3/2 = 1.5.
    QTest::newRow("vertical centre") << AlignEdge::VerticalCentre << QRectF(100, 1.5, 10, 3);
}

void tst_Designer::alignSeveral()
{
    QFETCH(AlignEdge, edge);
    QFETCH(QRectF, second);
    DesignDocument d(sample());
    // Selection order picks the anchor: item 1 is selected first, so it stays where it is and only
    // item 2 moves.
    d.select({Detail, 1});
    d.select({Detail, 2}, true);
    d.alignSelection(edge);
    QCOMPARE(geometry(d, 2), second);
    QCOMPARE(geometry(d, 1), QRectF(60, 1, 30, 4));
}

void tst_Designer::addDeleteUndoRedo()
{
    DesignDocument d(sample());
    // A horizontal rule at y 5.2, 190 mm long. Adding it snaps its top to 5.0 and makes it the
    // only selected item.
    ReportItem line = items::rule(0, 5.2, 190);
    const ItemRef added = d.addItem(Title, line);
    QCOMPARE(d.selection(), QList<ItemRef>{added});
    QCOMPARE(d.layout().title.items.size(), 2u);
    QCOMPARE(d.item(added).geometry.top(), 5.0);
    d.select({Detail, 0});
    d.select({Detail, 2}, true);
    // Deleting items 0 and 2 leaves only the amount, which is now at index 0.
    d.deleteSelection();
    QCOMPARE(d.layout().detail.items.size(), 1u);
    QCOMPARE(d.layout().detail.items[0].field, QStringLiteral("VALOR"));
    d.undo();
    QCOMPARE(d.layout().detail, sample().detail);
    QCOMPARE(d.selection().size(), 2); // the selection comes back with the items
    // The second undo removes the added rule, since changes come off in reverse order.
    d.undo();
    QCOMPARE(d.layout(), sample());
    // Both redos reapply the changes in their first order: the rule, then the delete.
    d.redo();
    d.redo();
    QCOMPARE(d.layout().detail.items.size(), 1u);
    QCOMPARE(d.layout().title.items.size(), 2u);
    QVERIFY(!d.canRedo());
    // A new change forgets what could be redone.
    d.undo();
    d.select({Detail, 1});
    d.moveSelection(1, 0);
    QVERIFY(!d.canRedo());
}

void tst_Designer::canvasMouseAndKeys()
{
    DesignDocument d(sample());
    // The canvas edits the same document, so the effect of mouse and key input is checked through
    // d.
    DesignCanvas canvas(d);
    canvas.resize(canvas.sizeHint());
    canvas.show();
    // k converts millimetres to widget pixels, and bandTop gives the pixel y where the detail band
    // begins. A point x mm across and y mm down the band is therefore (x*k, top + y*k).
    const double k = canvas.pixelsPerMm();
    const double top = canvas.bandTop(Detail);
    // The amount item, then dragged 5 mm right and 1 mm down.
    const QPoint onAmount(int(70 * k), int(top + 3 * k));
    // 70 mm lies inside the amount's 60 to 90 mm span, and 3 mm lies inside its 1 to 5 mm height.
    QCOMPARE(canvas.itemAt(onAmount), std::optional<ItemRef>(ItemRef{Detail, 1}));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, onAmount);
    QTest::mouseMove(&canvas, onAmount + QPoint(int(5 * k), int(1 * k)));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, onAmount + QPoint(int(5 * k), int(1 * k)));
    // One press, move and release takes (60, 1) by (5, 1) to (65, 2).
    QCOMPARE(geometry(d, 1), QRectF(65, 2, 30, 4));
    // Ctrl+click adds the name to the selection; the arrow keys move both by the grid step,
    // with Shift they widen them.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier,
                      QPoint(int(10 * k), int(top + 3 * k)));
    QCOMPARE(d.selection().size(), 2);
    // Left moves both selected items by 1 mm: the name from x 0 to -1 and the amount from 65 to
    // 64. Shift+Right then adds 1 mm of width, 50 to 51 and 30 to 31.
    QTest::keyClick(&canvas, Qt::Key_Left);
    QTest::keyClick(&canvas, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(geometry(d, 0), QRectF(-1, 1, 51, 4));
    QCOMPARE(geometry(d, 1), QRectF(64, 2, 31, 4));
    // Delete removes both selected items and leaves only the label "x".
    QTest::keyClick(&canvas, Qt::Key_Delete);
    QCOMPARE(d.layout().detail.items.size(), 1u);
    // A click on an empty place clears the selection; on the strip of an empty band it makes
    // that band the current one.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(int(150 * k), int(top + 3 * k)));
    QVERIFY(d.selection().isEmpty());
    QCOMPARE(d.currentBand(), Detail);
    const BandRef summary{BandRef::Kind::Summary};
    // A point 4 pixels above the top of the summary band and 20 pixels from the left edge.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(20, int(canvas.bandTop(summary) - 4)));
    QCOMPARE(d.currentBand(), summary);
    // The title is drawn with its real font: its text is measured wider in 12 pt bold than in 8 pt.
    TextMeasurer measurer;
    const auto big = DesignCanvas::designPrimitives(d.item({Title, 0}), measurer);
    ReportItem small = d.item({Title, 0});
    small.font = items::font(QStringLiteral("Arial"), 8);
    const auto little = DesignCanvas::designPrimitives(small, measurer);
    QCOMPARE(std::get<TextPrimitive>(big[0]).text, QStringLiteral("TÍTULO"));
    // The check relies on the larger bold font placing the baseline lower in the same box.
    QVERIFY(std::get<TextPrimitive>(big[0]).baseline > std::get<TextPrimitive>(little[0]).baseline);
}

void tst_Designer::roundTripThroughTheDesigner()
{
    // A one-row pipeline with the fields the layout reads, plus SALDO for the item added below.
    TablePipeline data({QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("SALDO")});
    data.addRow({ReportValue(QStringLiteral("ANA")), ReportValue(12.5), ReportValue(3.0)});
    // The report starts from a template that has already been saved and loaded once.
    Report report(loadTemplate(saveTemplate(sample())));
    report.setPipeline(QStringLiteral("Dados"), &data);
    LayoutDesigner designer(report.layout(), report);
    designer.document().select({Title, 0});
    // The selection is in the title, but addItem puts the new item in the current band, which is
    // set to the detail here.
    designer.document().setCurrentBand(Detail);
    const ItemRef added = designer.addItem(ItemKind::DataText);
    QCOMPARE(added.band, Detail);
    DesignDocument &d = designer.document();
    d.setItemProperty(added, ItemProperty::Field, QStringLiteral("SALDO"));
    d.select(added);
    // Moved 120 mm right so that the new field prints after the amount on the same line.
    d.moveSelection(120, 1);
    d.setItemProperty({Title, 0}, ItemProperty::Text, QStringLiteral("TÍTULO NOVO"));
    designer.showPreview();
    QVERIFY(designer.preview());
    // Saving and loading the designer's layout yields an equal layout, so no edit is lost in the
    // file.
    const ReportLayout edited = loadTemplate(saveTemplate(designer.layout()));
    QCOMPARE(edited, designer.layout());
    report.setLayout(edited);
    const QString text = textDump(report);
    QVERIFY2(text.contains(QStringLiteral("TÍTULO NOVO")), qPrintable(text));
    // textDump joins the texts of one line with " | ". The amount's "#,0.00" format prints 12.5 as
    // "12,50", and the new field, which has no format, prints 3.0 as "3".
    QVERIFY2(text.contains(QStringLiteral("ANA | 12,50 | 3")), qPrintable(text));
}

QTEST_MAIN(tst_Designer)
#include "tst_designer.moc"
