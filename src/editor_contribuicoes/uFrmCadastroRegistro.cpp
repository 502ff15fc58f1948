#include "editor_contribuicoes/uFrmCadastroRegistro.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const char* const kDescartar = "Tem certeza que deseja descartar os dados digitados?";

bool EmEdicao(const Dataset* ds) { return ds->State() == dsEdit || ds->State() == dsInsert; }

}  // namespace

double LerNumeroDigitado(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.contains(u'.'))
        return 0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

Dataset* DataSetDoMembro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm)
{
    Dataset* ds = dm.Dataset_(membro.DataSet);
    if (!ds)
        throw Exception(Format(QStringLiteral("Conjunto de dados %s não encontrado."), {membro.DataSet}));
    return ds;
}

TFrmCadastroRegistro::TFrmCadastroRegistro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm, QWidget* owner)
    : QDialog(owner), FMembro(membro), FDataSet(DataSetDoMembro(membro, dm)), FSped(dm.dbSped()), FErp(dm.dbQuorda())
{
    setObjectName("FrmCadastroRegistro" + membro.Codigo);
    setWindowTitle(membro.Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowSystemMenuHint);
    setModal(true);
    if (membro.Lookup) {
        // FormCreate: a list that cannot be opened is reported and stays empty.
        FLista = std::make_unique<Dataset>(FErp, "Tbl_Unidade");
        FLista->SetSQL(membro.Lookup->Sql.join(u'\n'));
        Protected(this, [this] { FLista->Open(); });
    }
    Montar();
    LigarCalculadoras();
    installEventFilter(this);  // Esc on the dialog itself asks too
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TFrmCadastroRegistro::~TFrmCadastroRegistro()
{
    if (FLista)
        Protected(nullptr, [this] { FLista->Close(); });
}

void TFrmCadastroRegistro::Montar()
{
    auto* raiz = new QVBoxLayout(this);
    auto* principal = new QGridLayout;
    raiz->addLayout(principal);

    // Id field: the row's own key, shown only; the duplicate checks compare with its text.
    FEdtId = new TDBEdit(this);
    FEdtId->setObjectName("dbedt" + FMembro.ColunaId);
    FEdtId->SetDataField(FDataSet, FMembro.ColunaId);
    FEdtId->setReadOnly(true);
    FEdtId->setEnabled(false);
    FEdtId->setStyleSheet("background-color: #d4d0c8;");
    principal->addWidget(new QLabel("Id :", this), 0, 0);
    principal->addWidget(FEdtId, 0, 1);

    const int total = int(FMembro.Campos.size());
    const int pares = total > 24 ? 3 : (total > 8 ? 2 : 1);
    struct Posicao {
        QGridLayout* grade;
        int n = 0;
    };
    Posicao livre{principal, pares};  // the id takes the first row
    QList<QPair<QString, Posicao>> grupos;

    for (const TCampoCadastro& campo : FMembro.Campos) {
        QWidget* controle = nullptr;
        switch (campo.Tipo) {
        case TTipoControle::Texto: {
            auto* e = new TDBEdit(this);
            e->SetDataField(FDataSet, campo.Coluna);
            if (campo.TamanhoMaximo > 0)
                e->setMaxLength(campo.TamanhoMaximo);
            e->setReadOnly(campo.SomenteLeitura);
            e->setEnabled(!campo.SomenteLeitura);
            e->setObjectName("dbedt" + campo.Coluna);
            controle = e;
            break;
        }
        case TTipoControle::Codificado: {
            auto* c = new TCodedComboBox(this);
            if (campo.Itens)
                c->SetItems(*campo.Itens);
            c->SetDataField(FDataSet, campo.Coluna);
            c->setObjectName("dbc" + campo.Coluna);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(30);
            controle = c;
            break;
        }
        case TTipoControle::Data: {
            auto* d = new TNullableDateEdit(this);
            d->SetDataField(FDataSet, campo.Coluna);
            d->setObjectName("dtp" + campo.Coluna);
            controle = d;
            break;
        }
        case TTipoControle::Memo: {
            auto* m = new TDBMemo(this);
            m->SetDataField(FDataSet, campo.Coluna);
            m->setFixedHeight(70);
            m->setObjectName("dbmm" + campo.Coluna);
            controle = m;
            break;
        }
        case TTipoControle::Lookup: {
            auto* l = new TDBLookupComboBox(this);
            if (FLista && FMembro.Lookup)
                l->SetListSource(FLista.get(), FMembro.Lookup->Chave, FMembro.Lookup->Exibida);
            l->SetDataField(FDataSet, campo.Coluna);
            l->setObjectName("dbc" + campo.Coluna);
            controle = l;
            break;
        }
        }
        controle->installEventFilter(this);
        FControles.append({campo.Coluna, controle});

        Posicao* pos = &livre;
        int colunas = pares;
        if (!campo.Grupo.isEmpty()) {
            colunas = 2;
            qsizetype g = 0;
            while (g < grupos.size() && grupos[g].first != campo.Grupo)
                ++g;
            if (g == grupos.size()) {
                auto* caixa = new QGroupBox(campo.Grupo, this);
                grupos.append({campo.Grupo, Posicao{new QGridLayout(caixa)}});
                raiz->addWidget(caixa);
            }
            pos = &grupos[g].second;
        }
        auto* lbl = new QLabel(campo.Mensagem.isEmpty() ? campo.Coluna + " :" : campo.Coluna + " * :", this);
        lbl->setBuddy(controle);
        if (campo.Tipo == TTipoControle::Memo) {
            if (pos->n % colunas)
                pos->n += colunas - pos->n % colunas;
            const int linha = pos->n / colunas;
            pos->grade->addWidget(lbl, linha, 0);
            pos->grade->addWidget(controle, linha, 1, 1, colunas * 2 - 1);
            pos->n += colunas;
        } else {
            const int linha = pos->n / colunas, coluna = (pos->n % colunas) * 2;
            pos->grade->addWidget(lbl, linha, coluna);
            pos->grade->addWidget(controle, linha, coluna + 1);
            controle->setMinimumWidth(campo.Tipo == TTipoControle::Codificado ? 260 : 150);
            ++pos->n;
        }
    }

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton("Salvar ", this);
    btnCancel = new QPushButton("Cancel", this);
    for (QPushButton* b : {btnOk, btnCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
        botoes->addWidget(b);
    }
    btnOk->setObjectName("btnOk");
    btnCancel->setObjectName("btnCancel");
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    QObject::connect(btnOk, &QPushButton::clicked, this, [this] { Protected(this, [this] { btnOkClick(); }); });
    QObject::connect(btnCancel, &QPushButton::clicked, this,
                     [this] { Protected(this, [this] { btnCancelClick(); }); });
    raiz->addLayout(botoes);

    // The UF of an establishment is kept in upper case.
    if (FMembro.Codigo == QLatin1String("0140"))
        if (auto* uf = dynamic_cast<TDBEdit*>(Controle("UF")))
            QObject::connect(uf, &QLineEdit::textEdited, uf, [uf](const QString& t) {
                if (t != t.toUpper()) {
                    const int cursor = uf->cursorPosition();
                    uf->setText(t.toUpper());
                    uf->setCursorPosition(cursor);
                    uf->setModified(true);
                    Protected(uf, [uf] { uf->UpdateRecord(); });
                }
            });
}

// Only what the user types recalculates: loading a row into the edits must not overwrite stored values.
void TFrmCadastroRegistro::LigarCalculadoras()
{
    for (const TCalculadora& c : Calculadoras()) {
        if (FMembro.Codigo != QLatin1String(c.Codigo))
            continue;
        QList<const char*> gatilhos = {c.Base, c.Aliquota};
        if (c.PeloValor)
            gatilhos << c.Valor;
        for (const char* coluna : gatilhos)
            if (auto* e = dynamic_cast<TDBEdit*>(Controle(QString::fromLatin1(coluna))))
                QObject::connect(e, &QLineEdit::textEdited, this,
                                 [this, &c] { Protected(this, [&] { Calcular(c); }); });
        if (auto* v = Controle(QString::fromLatin1(c.Valor)))
            v->setStyleSheet("background-color: #d4d0c8;");  // grey, still editable
    }
}

void TFrmCadastroRegistro::Calcular(const TCalculadora& c)
{
    if (!EmEdicao(FDataSet))
        return;
    auto texto = [this](const char* coluna) {
        auto* e = dynamic_cast<TDBEdit*>(Controle(QString::fromLatin1(coluna)));
        return e ? e->text() : QString();
    };
    const long double aliquota = LerNumeroDigitado(texto(c.Aliquota));
    const long double base = LerNumeroDigitado(texto(c.Base));
    const double valor = static_cast<double>(aliquota * base / 100.0L);
    // Always written: in C505 the value edit being typed into must show the product again. The edits show it
    // without a change event of their own, so this does not run again.
    FDataSet->FieldByName(QString::fromLatin1(c.Valor)).SetAsFloat(valor);
}

QWidget* TFrmCadastroRegistro::Controle(const QString& coluna) const
{
    for (const auto& [nome, controle] : FControles)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return controle;
    return nullptr;
}

// Esc asks the discard question wherever the focus is (the form sees every key first).
bool TFrmCadastroRegistro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Protected(this, [this] { btnCancelClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCadastroRegistro::btnCancelClick()
{
    if (MessageBox(this, QString::fromUtf8(kDescartar), windowTitle(), TMsgIcon::Information, TMsgButtons::YesNo)
        == mrYes)
        reject();
}

bool TFrmCadastroRegistro::Vazio(const TCampoCadastro& campo, QWidget* controle) const
{
    switch (campo.Tipo) {
    case TTipoControle::Texto:
        return static_cast<TDBEdit*>(controle)->text().isEmpty();
    case TTipoControle::Codificado: {
        auto* c = static_cast<TCodedComboBox*>(controle);
        return campo.Leitura == TLeitura::CodigoArmazenado ? c->Value().isEmpty() : c->currentText().isEmpty();
    }
    case TTipoControle::Data:
        return !static_cast<TNullableDateEdit*>(controle)->HasText();
    case TTipoControle::Memo:
        return static_cast<TDBMemo*>(controle)->toPlainText().isEmpty();
    case TTipoControle::Lookup:
        return static_cast<TDBLookupComboBox*>(controle)->currentText().isEmpty();
    }
    return true;
}

void TFrmCadastroRegistro::btnOkClick()
{
    // What is still being typed goes into the row before it is tested.
    for (const auto& [coluna, controle] : FControles) {
        if (auto* e = dynamic_cast<TDBEdit*>(controle); e && e->isModified())
            e->UpdateRecord();
        else if (auto* m = dynamic_cast<TDBMemo*>(controle); m && m->document()->isModified())
            m->UpdateRecord();
    }
    // A cancelled coupon (C800) needs only its identification: the stored code decides.
    bool cancelado = false;
    if (Field* sit = FDataSet->FindField("COD_SIT"))
        cancelado = sit->AsString() == QLatin1String("02");
    for (const TCampoCadastro& campo : FMembro.Campos) {
        if (campo.Mensagem.isEmpty() || (campo.SeNaoCancelado && cancelado))
            continue;
        QWidget* controle = Controle(campo.Coluna);
        if (controle && Vazio(campo, controle)) {
            controle->setFocus();
            throw Exception(campo.Mensagem);
        }
    }
    if (FMembro.Duplicidade)
        VerificarDuplicidade();
    accept();
}

// The key under the same parent, on the SPED connection with bound parameters. The row itself is left out and
// the lowest other id is named, so an edit is never refused because of itself and the answer does not depend on
// the order the server returns rows in.
void TFrmCadastroRegistro::VerificarDuplicidade()
{
    const TDuplicidade& dup = *FMembro.Duplicidade;
    Dataset q(FSped, "qryBuscaGeral");
    q.SetSQL(dup.Sql.join(u'\n'));
    for (int i = 0; i < q.ParamCount(); ++i) {
        Param& p = q.Params(i);
        if (p.Name().compare(FMembro.ColunaId, Qt::CaseInsensitive) == 0) {
            // A new row has no id yet: every stored row counts.
            p.SetAsInteger(FEdtId->text().toLongLong());
        } else if (dup.Colunas.contains(p.Name(), Qt::CaseInsensitive)) {
            auto* e = dynamic_cast<TDBEdit*>(Controle(p.Name()));
            const QString texto = e ? e->text() : QString();
            p.SetAsString(dup.Maiusculas ? texto.toUpper() : texto);
        } else {
            p.SetAsInteger(FDataSet->FieldByName(p.Name()).AsInteger());  // the parent key of the edited row
        }
    }
    struct Fechar {
        Dataset& ds;
        ~Fechar() { ds.Close(); }
    } fechar{q};
    q.Open();
    if (q.IsEmpty())
        return;
    const qint64 id = q.Fields(0).AsLargeInt();
    if (QString::number(id) != FEdtId->text())
        throw Exception(Format(dup.Mensagem, {static_cast<long long>(id)}));
}
