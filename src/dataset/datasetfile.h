// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

class DataSet;

// Saving a whole dataset to a file of ours and reading it back: the stored fields (data and
// internal calculated), every row with its change state and original values, the index
// definitions and the filter. The file starts with a magic word and a format version and ends
// with a checksum; it is written to a temporary file renamed over the old one, so a failed save
// leaves the previous file whole. Lookup and calculated fields belong to the code that defines
// them: loading keeps those of the dataset.
//
// Both throw DataSetError with a clear text; a load that fails leaves the dataset unchanged.
void saveDataSet(const DataSet &dataSet, const QString &path);
void loadDataSet(DataSet &dataSet, const QString &path);

} // namespace tessela
