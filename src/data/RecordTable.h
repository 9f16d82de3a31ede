#pragma once

#include "core/OwningList.h"
#include "data/MethodRecord.h"
#include "protocol/DataRow.h"
#include "protocol/DataSource.h"
#include "protocol/MethodParam.h"
#include "protocol/ParamValues.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A method's parameters and answer columns, each stated once as a field of the record (or of
// a dataset's item) with its wire name; the generic routines below build the request and read
// the answer from that table.

// When a value travels as null.
enum class Null {
    // An empty value (key 0, empty text, no date, no time or midnight) goes out as null, and
    // a null comes back as the empty value.
    ForEmpty,
    // The value always goes out as it is (0 and empty text included), and an answer
    // parameter that comes back null fails the run. Dataset columns are read as ForEmpty.
    Never,
};

// The writes of one value; type tells a STRING from a TEXT, and a bool sent as an INT 1 or 0.
void writeValue(MethodParam &param, int value, ParamType type, Null null);
void writeValue(MethodParam &param, bool value, ParamType type, Null null);
void writeValue(MethodParam &param, const QString &value, ParamType type, Null null);
void writeValue(MethodParam &param, const QDate &value, ParamType type, Null null);
void writeValue(MethodParam &param, const QTime &value, ParamType type, Null null);

// A null-guarded read of name from a parameter holder or the current row of a dataset.
template <typename TValue, typename TSource>
TValue readValue(TSource &source, const QString &name, ParamType type) {
    if constexpr (std::is_same_v<TValue, int>)
        return readInt(source, name);
    else if constexpr (std::is_same_v<TValue, bool>)
        return readBool(source, name);
    else if constexpr (std::is_same_v<TValue, double>)
        return readFloat(source, name);
    else if constexpr (std::is_same_v<TValue, QDate>)
        return readDate(source, name);
    else if constexpr (std::is_same_v<TValue, QTime>)
        return readTime(source, name);
    else
        return type == mptText ? readText(source, name) : readString(source, name);
}

// An unguarded read: a null fails as MethodParam does.
template <typename TValue> TValue strictValue(const MethodParam &param, ParamType type) {
    if constexpr (std::is_same_v<TValue, int>)
        return param.asInt();
    else if constexpr (std::is_same_v<TValue, bool>)
        return param.asBool();
    else if constexpr (std::is_same_v<TValue, double>)
        return param.asFloat();
    else if constexpr (std::is_same_v<TValue, QDate>)
        return param.asDate();
    else if constexpr (std::is_same_v<TValue, QTime>)
        return param.asTime();
    else
        return type == mptText ? param.asText() : param.asString();
}

// One named value bound to a field of TOwner (a data member, of TOwner or of a base).
template <typename TOwner> class Field {
public:
    // type: mptText for a QString sent as TEXT, mptInt for a bool sent as a number; mptNone
    // takes the field's own type.
    template <typename TMember>
    Field(const char *name, TMember member, Null null = Null::ForEmpty, ParamType type = mptNone)
        : m_name(QString::fromLatin1(name)) {
        using TValue = std::decay_t<decltype(std::declval<TOwner &>().*member)>;
        // Values of other types (a mark's numeric value) only come back.
        if constexpr (!std::is_same_v<TValue, double>)
            m_write = [member, type, null](const TOwner &owner, MethodParam &param) {
                writeValue(param, owner.*member, type, null);
            };
        m_read = [member, type, null](TOwner &owner, const DataHolder &source,
                                      const QString &name) {
            owner.*member = null == Null::Never ? strictValue<TValue>(source.param(name), type)
                                                : readValue<TValue>(source, name, type);
        };
        m_readRow = [member, type](TOwner &owner, DataRow &row, const QString &name) {
            owner.*member = readValue<TValue>(row, name, type);
        };
        m_clear = [member](TOwner &owner) { owner.*member = TValue(); };
    }

    void write(const TOwner &owner, const DataHolder &target) const {
        m_write(owner, target.param(m_name));
    }
    void read(TOwner &owner, const DataHolder &source) const { m_read(owner, source, m_name); }
    void read(TOwner &owner, DataRow &row) const { m_readRow(owner, row, m_name); }
    void clear(TOwner &owner) const { m_clear(owner); }

private:
    QString m_name;
    std::function<void(const TOwner &, MethodParam &)> m_write;
    std::function<void(TOwner &, const DataHolder &, const QString &)> m_read;
    std::function<void(TOwner &, DataRow &, const QString &)> m_readRow;
    std::function<void(TOwner &)> m_clear;
};

// A dataset bound to a list of TOwner: one row per item, the item's fields as the columns.
// Reading replaces the list (see readDataSet); finishRow, when given, completes each item
// read.
template <typename TOwner> class DataSetField {
public:
    template <typename TItem>
    DataSetField(const char *name, OwningList<TItem> TOwner::*list,
                 std::vector<Field<TItem>> columns,
                 std::type_identity_t<void (*)(TItem &)> finishRow = nullptr) {
        const QString setName = QString::fromLatin1(name);
        m_write = [setName, list, columns](const TOwner &owner, DataSource &target) {
            return writeDataSet(target, setName, owner.*list,
                                [&columns](const TItem &item, DataHolder &row) {
                                    for (const Field<TItem> &column : columns)
                                        column.write(item, row);
                                });
        };
        m_read = [setName, list, columns, finishRow](TOwner &owner, const DataSource &source) {
            return readDataSet(source, setName, owner.*list, [&](DataRow &row, TItem &item) {
                for (const Field<TItem> &column : columns)
                    column.read(item, row);
                if (finishRow != nullptr)
                    finishRow(item);
            });
        };
        m_clear = [list](TOwner &owner) { (owner.*list).clear(); };
    }

    bool write(const TOwner &owner, DataSource &target) const { return m_write(owner, target); }
    bool read(TOwner &owner, const DataSource &source) const { return m_read(owner, source); }
    void clear(TOwner &owner) const { m_clear(owner); }

private:
    std::function<bool(const TOwner &, DataSource &)> m_write;
    std::function<bool(TOwner &, const DataSource &)> m_read;
    std::function<void(TOwner &)> m_clear;
};

// The wire description of one method for the record TOwner: the request's parameters, then
// its datasets; the answer's parameters, then its datasets, each group in order.
template <typename TOwner> struct RecordTable {
    QString method;
    std::vector<Field<TOwner>> params = {};
    std::vector<DataSetField<TOwner>> paramSets = {};
    std::vector<Field<TOwner>> answer = {};
    std::vector<DataSetField<TOwner>> answerSets = {};

    // False when a row of a request dataset cannot be written.
    bool writeRequest(const TOwner &owner, Request &request) const {
        for (const Field<TOwner> &field : params)
            field.write(owner, request);
        for (const DataSetField<TOwner> &dataSet : paramSets)
            if (!dataSet.write(owner, request))
                return false;
        return true;
    }
    // False at the first dataset with an unreadable row.
    bool readAnswer(TOwner &owner, const Response &response) const {
        for (const Field<TOwner> &field : answer)
            field.read(owner, response);
        for (const DataSetField<TOwner> &dataSet : answerSets)
            if (!dataSet.read(owner, response))
                return false;
        return true;
    }
    // The answer's fields back to empty and its lists emptied.
    void clearAnswer(TOwner &owner) const {
        for (const Field<TOwner> &field : answer)
            field.clear(owner);
        for (const DataSetField<TOwner> &dataSet : answerSets)
            dataSet.clear(owner);
    }
    // The request's parameters back to empty (its lists stay).
    void clearParams(TOwner &owner) const {
        for (const Field<TOwner> &field : params)
            field.clear(owner);
    }
};

// A record run from its table: TRecord provides `static const RecordTable<TRecord> &table()`.
// initData empties the answer and keeps the inputs.
template <typename TRecord> class TableRecord : public MethodRecord {
public:
    QString methodName() const override { return TRecord::table().method; }
    bool initData() override {
        TRecord::table().clearAnswer(self());
        return true;
    }
    bool dataToRequest(Request *request) override {
        return request != nullptr && TRecord::table().writeRequest(self(), *request);
    }
    bool responseToData(Response *response) override {
        return response != nullptr && TRecord::table().readAnswer(self(), *response);
    }

private:
    TRecord &self() { return static_cast<TRecord &>(*this); }
};
