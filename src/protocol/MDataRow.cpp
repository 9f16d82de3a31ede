#include "protocol/MDataRow.h"

// Walks a TDataSet's rows and reads each value by column name, either from the received rows
// captured at construction or from the current row's TDataHolder. IndexOf remembers, for each call
// position, the column index it found. On later rows it checks that index by name and searches
// again only when the name differs.
TDataRow::TDataRow(const TDataSet &ADataSet)
    : FDataSet(ADataSet), FReceived(ADataSet.GetReceivedRows()), FRowCount(ADataSet.GetRowCount()) {
}

bool TDataRow::Next() {
    // FRow stops at FRowCount, so repeated calls past the end stay false; FAsked restarts so the
    // cached indexes line up with the new row's calls.
    if (FRow < FRowCount)
        ++FRow;
    FAsked = 0;
    if (FRow >= FRowCount)
        return false;
    if (!FReceived)
        FHolder = FDataSet.GetRowList().Items(FRow);
    return true;
}

bool TDataRow::IsAbsent() const {
    return !FReceived && FHolder == nullptr;
}

std::optional<TNativeValue> TDataRow::Valued(const QString &AName) {
    const int index = IndexOf(AName);
    if (FReceived) {
        // Received values are read by row and column index, with the name and type taken from the
        // dataset's column.
        if (FReceived->IsNull(FRow, index))
            return std::nullopt;
        const TMethodParam &column = *FDataSet.GetParamList().Items(index);
        return TNativeValue(column.GetName(), column.GetType(), FReceived->Native(FRow, index));
    }
    const TMethodParam &param = *FHolder->GetParamList().Items(index);
    // A null parameter and a never-set one both give nullopt.
    if (param.IsNull() || param.IsEmpty())
        return std::nullopt;
    return TNativeValue(param.GetName(), param.GetType(), param.AsNative());
}

const TDataHolder &TDataRow::Names() const {
    return FReceived ? static_cast<const TDataHolder &>(FDataSet) : *FHolder;
}

int TDataRow::IndexOf(const QString &AName) {
    const TExList<TMethodParam> &params = Names().GetParamList();
    if (FAsked < FIndexes.size()) {
        const int known = FIndexes[FAsked];
        if (known < params.Count() && params.Items(known)->GetName() == AName) {
            ++FAsked;
            return known;
        }
    }
    // GetParam throws for an unknown name before the cache changes; otherwise the position found
    // replaces or extends the cached entry.
    const int found = params.IndexOf(&Names().GetParam(AName));
    if (FAsked < FIndexes.size())
        FIndexes[FAsked] = found;
    else
        FIndexes.push_back(found);
    ++FAsked;
    return found;
}
