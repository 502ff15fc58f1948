#pragma once
// The filter texts of the datasets: comparisons of a field with a literal, joined by AND, OR, NOT and
// parentheses. "[Registro0000Id] = 12", "DATAHORA >= '2024-01-01 00:00:00' AND DATAHORA <= '...'",
// "CODIGO = '5102'". A quoted literal compared with a date field is read as a date; with a number field
// as a number. NULL fields satisfy only "= NULL" ("<> NULL" for the others). Text compares case-sensitively.
// Internal to the data layer.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Dataset;

class FilterExpression {
public:
    // Raises EDatabaseError naming the problem when the text is not a filter of this form or names a
    // field the dataset does not have.
    FilterExpression(const QString& text, Dataset& dataset);
    ~FilterExpression();
    bool Matches(const std::vector<QVariant>& row) const;
    // Number literals that are provisional keys a batch writer has stored since (`real` gives the server's key)
    // become those keys, as the rows compared with them have.
    void SettleKeys(const std::function<bool(qint64, qint64&)>& real);

    struct Node;

private:
    std::unique_ptr<Node> FRoot;
};
