// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "designdocument.h"
#include "previewdialogs.h"
#include "previewwindow.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QTabWidget;

namespace tessela::report {

class DesignCanvas;
class Report;

// The report designer: edits a layout over the data of a report. A drawing of the bands at scale
// (DesignCanvas), a property panel for the selected item (text, pipeline and field of the report,
// display format, font, alignment, visibility) and its band (height, visibility, group options),
// tools to add and delete items, align several, undo and redo, snap to the millimetre grid and
// zoom, and a live preview of the layout with the report's data. It edits the layout only: the
// data comes from the report's pipelines and there is no SQL to edit.
class LayoutDesigner : public QDialog
{
    Q_OBJECT
public:
    LayoutDesigner(ReportLayout layout, const Report &data, QWidget *parent = nullptr);
    ~LayoutDesigner() override;

    const ReportLayout &layout() const { return m_document.layout(); }
    DesignDocument &document() { return m_document; }
    DesignCanvas *canvas() const { return m_canvas; }

    // Adds an item of the kind to the current band (the detail band until another is chosen).
    ItemRef addItem(ItemKind kind);
    // The live preview: the layout as it stands over the report's data.
    void showPreview();
    PreviewWindow *preview() const { return m_preview; }
    // Refreshes the panel from the selection and redraws.
    void refresh();

private:
    void buildWindow();
    void setProperty(ItemProperty property, const QVariant &value);
    void fillFields();

    DesignDocument m_document;
    const Report &m_data;
    std::unique_ptr<Report> m_previewReport;
    QtPreviewDialogs m_previewDialogs;
    bool m_filling = false;

    QTabWidget *m_tabs = nullptr;
    DesignCanvas *m_canvas = nullptr;
    QPointer<PreviewWindow> m_preview;
    QWidget *m_previewPage = nullptr;
    QLineEdit *m_text = nullptr;
    QComboBox *m_pipeline = nullptr;
    QComboBox *m_field = nullptr;
    QLineEdit *m_format = nullptr;
    QComboBox *m_font = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QComboBox *m_alignment = nullptr;
    QCheckBox *m_visible = nullptr;
    QCheckBox *m_blankWhenZero = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QCheckBox *m_bandVisible = nullptr;
    QCheckBox *m_newPage = nullptr;
    QCheckBox *m_keepTogether = nullptr;
    QCheckBox *m_reprintHeader = nullptr;
};

} // namespace tessela::report
