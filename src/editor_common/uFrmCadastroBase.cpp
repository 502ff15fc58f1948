/*
 * The add and edit dialog of one register, built from a TMembroCadastro, with one control per
 * column bound to the row being written. The constructor opens the member's lookup list, if it has
 * one. It lays out the Id and then each column as label/control pairs, one to three pairs per
 * line, with grouped columns in framed boxes. It then installs a form-wide error handler that
 * words write errors from a column's control in Portuguese, and the destructor puts the previous
 * handler back. On Salvar, typed values go into the row first, then required fields are checked in
 * member order, then typed codes, then duplicates, and only after all of that does the dialog
 * accept. Esc on any control asks whether to discard.
 */
#include "editor_common/uFrmCadastroBase.h"

#include "editor_common/MensagensGravacao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "sped/conferencia/Leiaute.h"
#include "store_common/CamposC100.h"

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
const char* const kForaDaLista = "%1, campo %2: \"%3\" não é um código da lista (%4).";

// Blanks and control characters at both ends go.
QString Aparar(const QString& texto)
{
    // Every character with a code up to 32 is trimmed from both ends: "\t 12 \n" gives "12", and a
    // text of blanks gives an empty string.
    qsizetype i = 0, j = texto.size();
    while (i < j && texto[i].unicode() <= 32)
        ++i;
    while (j > i && texto[j - 1].unicode() <= 32)
        --j;
    return texto.mid(i, j - i);
}

// A required field's caption carries a mark.
QString Rotulo(const TCampoCadastro& campo, bool exigido)
{
    // "VL_DOC * :" when required, "VL_DOC :" otherwise.
    return campo.Coluna + (exigido ? " * :" : " :");
}

bool Exigido(const TCampoCadastro& campo, Dataset& ds)
{
    // A field without a message is never required. One with a message is required when it has no
    // rule, or when its rule holds for the current row.
    return !campo.Mensagem.isEmpty() && (!campo.Exigencia.Regra || campo.Exigencia.Regra(ds));
}

// The decimals the file writes the column in, by the latest layout version that has its field (0 for a field of digits
// only); -1 where the layout has no number there.
int CasasNoArquivo(const conferencia::Leiaute* leiaute, const QString& registro, const TCampoCadastro& coluna)
{
    // With no layout, -1 leaves the edit's own formatting.
    if (!leiaute)
        return -1;
    // The register is the one the column is written in, else the member's own. The field is the
    // layout's name, else the column's, upper-cased.
    QString reg = coluna.RegistroNoArquivo.isEmpty() ? registro : coluna.RegistroNoArquivo;
    QString campo = (coluna.CampoNoArquivo.isEmpty() ? coluna.Coluna : coluna.CampoNoArquivo).toUpper();
    // A name whose first four characters are a register of the layout, followed by "_", means a
    // field of that register: "C170_VL_ITEM" looks up "VL_ITEM" in C170.
    if (campo.size() > 5 && campo[4] == u'_' && leiaute->Registro(campo.left(4).toStdString())) {
        reg = campo.left(4);
        campo = campo.mid(5);
    }
    const conferencia::DefRegistro* def = leiaute->Registro(reg.toStdString());
    if (!def)
        return -1;
    const std::string nome = campo.toStdString();
    // The forms are tried from last to first, and the first that has the field decides.
    for (auto forma = def->formas.rbegin(); forma != def->formas.rend(); ++forma)
        if (const int i = forma->Indice(nome); i >= 0) {
            const conferencia::Campo& c = forma->campos[size_t(i)];
            // A numeric field gives its decimals, a field of digits gives 0, and anything else
            // gives -1.
            return c.numero ? c.decimais : c.digitos ? 0 : -1;
        }
    return -1;
}

}  // namespace

bool NaoCancelado(Dataset& ds)
{
    // True unless COD_SIT exists and holds "02"; a dataset without the column counts as not
    // cancelled.
    const Field* sit = ds.FindField(QStringLiteral("COD_SIT"));
    return !(sit && sit->AsString() == QLatin1String("02"));
}

// By the rule the generations and the file's save follow.
bool ParticipanteExigido(Dataset& ds)
{
    // Model and situation are read trimmed, or empty when the column is missing, and passed to the
    // shared rule.
    const Field* modelo = ds.FindField(QStringLiteral("COD_MOD"));
    const Field* situacao = ds.FindField(QStringLiteral("COD_SIT"));
    return camposc100::FaltaParticipante({.Modelo = modelo ? modelo->AsString().trimmed() : QString(),
                                          .Situacao = situacao ? situacao->AsString().trimmed() : QString()});
}

double LerNumeroDigitado(const QString& texto)
{
    // Text that is not a valid number reads as 0.
    const TNumeroDigitado n = NumeroDigitado(texto);
    return n.Valido ? n.Decimal.toDouble() : 0;
}

// A coded list that also takes typed text: an item stores its code, typed text is stored as typed, and a stored
// value that is no item's code is shown as it is.
class TComboDigitavel : public QComboBox {
public:
    // Keeps a reference to itens, which must outlive the combo. The items are added in list order,
    // so a combo index is the same index in FItens.
    TComboDigitavel(QWidget* parent, const TItensCodigo& itens, Dataset* ds, const QString& coluna)
        : QComboBox(parent), FItens(itens)
    {
        setEditable(true);
        // NoInsert keeps typed text out of the list, so the indices stay aligned with FItens.
        setInsertPolicy(QComboBox::NoInsert);
        for (const auto& item : itens)
            addItem(item.first);
        FLink.SetDataField(ds, coluna);
        // The combo is redrawn whenever the row's value changes, then once now for the current
        // row.
        FLink.OnDataChange = [this] { Mostrar(); };
        Mostrar();
        // Choosing an item stores its code, and leaving the text stores what was typed. Both run
        // through Protected, so a refusal reaches the form's handler.
        QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
            if (i >= 0 && i < FItens.size())
                Protected(this, [&] { Gravar(FItens[i].second); });
        });
        QObject::connect(lineEdit(), &QLineEdit::editingFinished, this,
                         [this] { Protected(this, [this] { GravarDigitado(); }); });
    }

    // What is shown goes into the column: an item's code, or the typed text.
    void GravarDigitado()
    {
        const QString texto = currentText();
        // Text that exactly matches an item's caption stores that item's code, not the caption.
        const int i = findText(texto, Qt::MatchExactly);
        Gravar(i >= 0 ? FItens[i].second : texto);
    }

private:
    void Mostrar()
    {
        Field* f = FLink.GetField();
        const QString v = f && !f->IsNull() ? f->AsString() : QString();
        int indice = -1;
        // If several items have the stored code, the last one is shown. A null value shows as
        // empty text.
        for (int i = 0; i < FItens.size(); ++i)
            if (FItens[i].second == v)
                indice = i;
        // While the display is updated, Gravar writes nothing, so a signal raised by the update
        // does not write back into the row.
        FMostrando = true;
        setCurrentIndex(indice);
        if (indice < 0)
            setEditText(v);
        FMostrando = false;
    }
    void Gravar(const QString& valor)
    {
        // Also does nothing when the link cannot change the row.
        if (FMostrando || !FLink.CanModify())
            return;
        Field* f = FLink.GetField();
        // An unchanged value is not written again, so leaving the field unchanged does not modify
        // the row.
        if (f && !f->IsNull() && f->AsString() == valor)
            return;
        FLink.Modify([&](Field& campo) {
            // Empty text makes the column null rather than an empty string.
            if (valor.isEmpty())
                campo.Clear();
            else
                campo.SetAsString(valor);
        });
    }

    const TItensCodigo& FItens;
    TFieldDataLink FLink;
    bool FMostrando = false;
};

Dataset* DataSetEncontrado(Dataset* ds, const TMembroCadastro& membro)
{
    // Called in the member initializer, so a missing dataset throws before the form keeps it or
    // builds anything.
    if (!ds)
        throw Exception(Format(QStringLiteral("Conjunto de dados %s não encontrado."), {membro.DataSet}));
    return ds;
}

TFrmCadastroBase::TFrmCadastroBase(const TMembroCadastro& membro, Dataset* dataSet, Connection* sped,
                                   Connection* erp, const TNomes& nomes, QWidget* owner)
    : QDialog(owner), FMembro(membro), FDataSet(DataSetEncontrado(dataSet, membro)), FSped(sped), FErp(erp)
{
    setObjectName(nomes.Form + membro.Codigo);
    setWindowTitle(membro.Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowSystemMenuHint);
    setModal(true);
    // The list runs on the ERP connection. Protected reports a failure to open it and construction
    // goes on with the list closed.
    if (membro.Lookup) {
        // FormCreate: a list that cannot be opened is reported and stays empty.
        FLista = std::make_unique<Dataset>(FErp, nomes.Lista);
        FLista->SetSQL(membro.Lookup->Sql.join(u'\n'));
        Protected(this, [this] { FLista->Open(); });
    }
    Montar(nomes);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Installed after every control exists. The previous handler is kept, to be restored later and
    // to receive each error in turn.
    FTratadorAnterior =
        SetExceptionHandler([this](QWidget* sender, const std::exception& e) { TratarErro(sender, e); });
}

TFrmCadastroBase::~TFrmCadastroBase()
{
    // The previous handler comes back first. The list is closed through Protected with no sender,
    // so a failure there is reported instead of leaving the destructor.
    SetExceptionHandler(FTratadorAnterior);
    if (FLista)
        Protected(nullptr, [this] { FLista->Close(); });
}

QString TFrmCadastroBase::LinhaAtual() const
{
    return mensagenssped::LinhaDoRegistro(FMembro.Codigo, *FDataSet, FMembro.ColunaId);
}

void TFrmCadastroBase::TratarErro(QWidget* sender, const std::exception& e)
{
    QString mensagem;
    // Walks from the widget that raised the error up through its parents, stopping at the form.
    // The first widget that is some column's control names the field, so an error from the editor
    // inside a combo is traced to the combo.
    for (QWidget* w = sender; w && w != this && mensagem.isEmpty(); w = w->parentWidget())
        for (const auto& [coluna, controle] : FControles)
            if (controle == w)
                mensagem = mensagenssped::MensagemDeGravacao(LinhaAtual(), coluna, e, FDataSet);
    // When no control matched, or the error is not one of writing a value, the original error
    // passes on unchanged.
    const Exception traduzida(mensagem);
    const std::exception& erro = mensagem.isEmpty() ? e : traduzida;
    // The error goes to the previous handler when there is one, otherwise to a message box.
    if (FTratadorAnterior)
        FTratadorAnterior(sender, erro);
    else
        MessageBox(sender, QString::fromUtf8(erro.what()), TMsgIcon::Error);
}

void TFrmCadastroBase::Montar(const TNomes& nomes)
{
    auto* raiz = new QVBoxLayout(this);
    auto* principal = new QGridLayout;
    raiz->addLayout(principal);

    // Id field: the row's own key, shown only.
    FEdtId = new TDBEdit(this);
    // Bound to the member's id column and disabled, since the key is never typed.
    FEdtId->setObjectName("dbedt" + FMembro.ColunaId);
    FEdtId->SetDataField(FDataSet, FMembro.ColunaId);
    FEdtId->setReadOnly(true);
    FEdtId->setEnabled(false);
    FEdtId->setStyleSheet("background-color: #d4d0c8;");
    principal->addWidget(new QLabel("Id :", this), 0, 0);
    principal->addWidget(FEdtId, 0, 1);

    const int total = int(FMembro.Campos.size());
    // Pairs per line by field count: 1 to 8 fields give 1, 9 to 24 give 2, and more than 24 give
    // 3.
    const int pares = total > 24 ? 3 : (total > 8 ? 2 : 1);
    struct Posicao {
        QGridLayout* grade;
        int n = 0;
    };
    // n counts the cells used in the grid and starts at pares, so the first field lands on grid
    // row 1, below the Id.
    Posicao livre{principal, pares};  // the id takes the first row
    QList<QPair<QString, Posicao>> grupos;
    // The captions of the fields asked only where the row calls for them, and the columns their rules read.
    auto marcas = std::make_shared<QList<QPair<QLabel*, const TCampoCadastro*>>>();
    QStringList colunasDasRegras;

    for (const TCampoCadastro& campo : FMembro.Campos) {
        QWidget* controle = nullptr;
        switch (campo.Tipo) {
        case TTipoControle::Texto: {
            auto* e = new TDBEdit(this);
            e->SetDataField(FDataSet, campo.Coluna);
            // Money, rates and quantities as the file writes them, not with the column's own decimals.
            e->SetCasas(CasasNoArquivo(nomes.Leiaute, FMembro.Codigo, campo));
            e->SetZeroEmBranco(campo.ZeroEmBranco);
            e->SetNuloComoZero(campo.NuloComoZero);
            if (campo.TamanhoMaximo > 0)
                e->setMaxLength(campo.TamanhoMaximo);
            e->setReadOnly(campo.SomenteLeitura);
            e->setEnabled(!campo.SomenteLeitura);
            e->setObjectName("dbedt" + campo.Coluna);
            controle = e;
            break;
        }
        case TTipoControle::Codificado: {
            // The typing combo is used only when the field has items; otherwise a plain coded
            // combo is built.
            if (campo.AceitaDigitado && campo.Itens) {
                auto* c = new TComboDigitavel(this, *campo.Itens, FDataSet, campo.Coluna);
                c->setObjectName("dbc" + campo.Coluna);
                c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                c->setMinimumContentsLength(30);
                controle = c;
                break;
            }
            auto* c = new TCodedComboBox(this);
            if (campo.Itens)
                c->SetItems(*campo.Itens);
            c->SetDataField(FDataSet, campo.Coluna);
            c->setEnabled(!campo.SomenteLeitura);
            c->setObjectName("dbc" + campo.Coluna);
            // Long item texts must not widen the dialog: the list shows them in full.
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(30);
            controle = c;
            break;
        }
        case TTipoControle::Data: {
            auto* d = new TNullableDateEdit(this);
            d->SetDataField(FDataSet, campo.Coluna);
            d->setEnabled(!campo.SomenteLeitura);
            d->setObjectName("dtp" + campo.Coluna);
            controle = d;
            break;
        }
        case TTipoControle::Memo: {
            auto* m = new TDBMemo(this);
            m->SetDataField(FDataSet, campo.Coluna);
            m->setReadOnly(campo.SomenteLeitura);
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
            l->setObjectName(nomes.PrefixoLookup + campo.Coluna);
            controle = l;
            break;
        }
        }
        // Filtered so that Esc is seen while this control has focus.
        controle->installEventFilter(this);
        FControles.append({campo.Coluna, controle});

        Posicao* pos = &livre;
        int colunas = pares;
        // A grouped field always goes two pairs per line inside its group. A group's frame is made
        // at its first field and added below everything laid out so far.
        if (!campo.Grupo.isEmpty()) {
            colunas = 2;
            qsizetype g = 0;
            while (g < grupos.size() && grupos[g].first != campo.Grupo)
                ++g;
            if (g == grupos.size()) {
                auto* caixa = new QGroupBox(campo.Grupo, this);
                auto* grade = new QGridLayout(caixa);
                raiz->addWidget(caixa);
                // A new group starts counting cells at 0.
                grupos.append({campo.Grupo, Posicao{grade}});
            }
            pos = &grupos[g].second;
        }
        // At first every field with a message is marked. The mark links below then correct the
        // captions of fields whose rule does not hold for the row.
        auto* lbl = new QLabel(Rotulo(campo, !campo.Mensagem.isEmpty()), this);
        lbl->setBuddy(controle);
        if (!campo.Mensagem.isEmpty() && campo.Exigencia.Regra) {
            marcas->append({lbl, &campo});
            // Each column a rule reads is kept once, compared without case.
            for (const QString& coluna : campo.Exigencia.Colunas)
                if (!colunasDasRegras.contains(coluna, Qt::CaseInsensitive))
                    colunasDasRegras << coluna;
        }
        if (campo.Tipo == TTipoControle::Memo) {
            // A memo takes a line of its own.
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

    // A mark follows the row: a field the row does not call for is not marked.
    for (const QString& coluna : colunasDasRegras) {
        // One link per rule column. A change to any of them relabels every rule-bound caption, not
        // only the captions whose rule reads that column.
        auto marca = std::make_unique<TFieldDataLink>();
        marca->OnDataChange = [this, marcas] {
            for (const auto& [lbl, campo] : *marcas)
                lbl->setText(Rotulo(*campo, Exigido(*campo, *FDataSet)));
        };
        marca->SetDataField(FDataSet, coluna);
        FMarcas.push_back(std::move(marca));
    }

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton("Salvar ", this);
    btnCancel = new QPushButton("Cancel", this);
    // Neither button is a default, so Enter never saves. Both are filtered so Esc also works when
    // one of them has focus.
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
}

QWidget* TFrmCadastroBase::Controle(const QString& coluna) const
{
    // Compared without case; the first match wins, and the result is null when no control has that
    // column.
    for (const auto& [nome, controle] : FControles)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return controle;
    return nullptr;
}

// Esc asks the discard question wherever the focus is (the form sees every key first).
bool TFrmCadastroBase::eventFilter(QObject* watched, QEvent* event)
{
    // Esc from any filtered widget asks the discard question and is swallowed; every other event
    // goes on as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Protected(this, [this] { btnCancelClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCadastroBase::btnCancelClick()
{
    // Only Yes closes the dialog; No leaves it open with everything typed kept.
    if (MessageBox(this, QString::fromUtf8(kDescartar), windowTitle(), TMsgIcon::Information, TMsgButtons::YesNo)
        == mrYes)
        reject();
}

// Tests what the control shows, not what the row holds.
bool TFrmCadastroBase::Vazio(const TCampoCadastro& campo, QWidget* controle) const
{
    QString texto;
    switch (campo.Tipo) {
    case TTipoControle::Texto:
        texto = static_cast<TDBEdit*>(controle)->text();
        break;
    case TTipoControle::Codificado: {
        if (auto* d = dynamic_cast<TComboDigitavel*>(controle)) {
            texto = d->currentText();
            break;
        }
        auto* c = static_cast<TCodedComboBox*>(controle);
        // CodigoArmazenado reads the stored code of the item shown instead of its caption.
        texto = campo.Leitura == TLeitura::CodigoArmazenado ? c->Value() : c->currentText();
        break;
    }
    case TTipoControle::Data:
        // A date is empty when it has no text, whatever its Leitura.
        return !static_cast<TNullableDateEdit*>(controle)->HasText();
    case TTipoControle::Memo:
        texto = static_cast<TDBMemo*>(controle)->toPlainText();
        break;
    case TTipoControle::Lookup:
        texto = static_cast<TDBLookupComboBox*>(controle)->currentText();
        break;
    }
    switch (campo.Leitura) {
    case TLeitura::NumeroPositivo:
        // Zero, a negative number and unreadable text all count as empty, e.g. "0,00".
        return !(LerNumeroDigitado(texto) > 0);
    case TLeitura::TextoAparado:
        return Aparar(texto).isEmpty();
    default:
        return texto.isEmpty();
    }
}

void TFrmCadastroBase::btnOkClick()
{
    // What is still being typed goes into the row before it is tested; a value the row refuses is named.
    for (const auto& [coluna, controle] : FControles) {
        // Each column's value goes in under its own name, so a refused value names the field. The
        // first failure stops the loop and Salvar. Edits and memos write only when modified;
        // typing combos and dates always write.
        QWidget* c = controle;
        mensagenssped::EmPortugues(LinhaAtual(), coluna, FDataSet, [c] {
            if (auto* e = dynamic_cast<TDBEdit*>(c); e && e->isModified())
                e->UpdateRecord();
            else if (auto* m = dynamic_cast<TDBMemo*>(c); m && m->document()->isModified())
                m->UpdateRecord();
            else if (auto* d = dynamic_cast<TComboDigitavel*>(c))
                d->GravarDigitado();
            else if (auto* n = dynamic_cast<TNullableDateEdit*>(c))
                n->UpdateRecord();
        });
    }
    // Checked in member order: the first empty required field gets the focus and its message, and
    // nothing further is tested.
    for (const TCampoCadastro& campo : FMembro.Campos) {
        if (!Exigido(campo, *FDataSet))
            continue;
        QWidget* controle = Controle(campo.Coluna);
        if (controle && Vazio(campo, controle)) {
            controle->setFocus();
            throw Exception(campo.Mensagem);
        }
        // A required field's typed code is checked right after it is found not empty.
        ConferirCodigoDigitado(campo, controle);
    }
    // Typed codes of the further columns: refused, never stored as another code.
    for (const TCampoCadastro& campo : FMembro.Campos)
        if (campo.Mensagem.isEmpty())
            ConferirCodigoDigitado(campo, Controle(campo.Coluna));
    // Duplicates are checked last, and accept is reached only when none is found.
    if (FMembro.Duplicidade)
        VerificarDuplicidade();
    accept();
}

QString TFrmCadastroBase::TextoDaColuna(const QString& coluna) const
{
    // An edit gives its text and a coded combo its stored code; any other column gives the row's
    // value, or empty when null or missing.
    QWidget* controle = Controle(coluna);
    if (auto* e = dynamic_cast<TDBEdit*>(controle))
        return e->text();
    if (auto* c = dynamic_cast<TCodedComboBox*>(controle))
        return c->Value();
    const Field* f = FDataSet->FindField(coluna);
    return f && !f->IsNull() ? f->AsString() : QString();
}

void TFrmCadastroBase::ConferirCodigoDigitado(const TCampoCadastro& campo, QWidget* controle) const
{
    // Only lists that take typed text and have accepted codes are checked. A null value is always
    // allowed.
    if (!campo.AceitaDigitado || campo.CodigosAceitos.isEmpty() || !controle)
        return;
    const Field* f = FDataSet->FindField(campo.Coluna);
    if (!f || f->IsNull() || campo.CodigosAceitos.contains(f->AsString()))
        return;
    controle->setFocus();
    // E.g. "<row>, campo COD_X: "99" não é um código da lista (01, 02).", after the focus has
    // moved to the control.
    throw Exception(QString::fromUtf8(kForaDaLista)
                        .arg(LinhaAtual(), f->FieldName(), f->AsString(), campo.CodigosAceitos.join(", ")));
}

void TFrmCadastroBase::VerificarDuplicidade()
{
    const TDuplicidade& dup = *FMembro.Duplicidade;
    // Runs on the filing connection. From the guard on, the query is closed on every path,
    // including when Open throws.
    Dataset q(FSped, "qryBuscaGeral");
    q.SetSQL(dup.Sql.join(u'\n'));
    ParametrosDuplicidade(q, dup);
    struct Fechar {
        Dataset& ds;
        ~Fechar() { ds.Close(); }
    } fechar{q};
    q.Open();
    // No row found means no duplicate.
    if (q.IsEmpty())
        return;
    const qint64 id = q.Fields(0).AsLargeInt();
    // The first column is an id. When it equals the id the form shows, the match is the row
    // itself; any other id is a duplicate, and the message is formatted with it.
    if (QString::number(id) != FEdtId->text())
        throw Exception(Format(dup.Mensagem, {static_cast<long long>(id)}));
}
