// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datasetpipeline.h"
#include "framesources.h"
#include "report.h"
#include "runcontext.h"

#include <QString>

#include <deque>

namespace tessela {

class DataSet;
class Interaction;
class Tdm;

// What every statement form carries besides its own datasets: the data module, the run it computes
// for, the interaction that answers its questions, the frame's three sources, its report and the
// pipelines through which the report reads the form's datasets. A form's Private holds one.
class FormParts
{
public:
    FormParts(Tdm &dm, const RunContext &run, Interaction &interaction,
              report::ReportLayout layout);
    FormParts(const FormParts &) = delete;
    FormParts &operator=(const FormParts &) = delete;

    // Makes a pipeline over the dataset (which must outlive the form) and gives it to the report
    // under the layout's pipeline name.
    void attach(const QString &pipelineName, const DataSet &dataSet);
    // Sets the text of a layout item when the layout has it.
    void setCaption(const QString &itemName, const QString &text);
    // The text of a layout item; empty when the layout has none of that name.
    QString caption(const QString &itemName) const;

    Tdm &dm;
    RunContext run; // the form may refresh the caption Tipo from the filter builder
    Interaction &interaction;
    FrameSources sources;
    report::Report report;

private:
    std::deque<frame::DataSetPipeline> m_pipelines; // stable addresses for the report
};

} // namespace tessela
