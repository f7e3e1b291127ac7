// PedigreeDialog ("Pedigree"): how a child belongs to the family of one child link: by birth,
// adopted, foster or sealing, and the notes of the link. Nothing is written before OK; an
// unknown pedigree shows no option chosen and stays as it is unless one is chosen.
#pragma once

#include "store/Records.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/RecordDialog.h"

#include <array>
#include <functional>

class QGroupBox;
class QRadioButton;

namespace rw {

class RecordEditing;

class PedigreeDialog : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // link: the row of the child link (FamcLinkRecords).
    PedigreeDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& editing,
                   Row link, QWidget* parent = nullptr);

    QRadioButton* option(int code) const { return options_[size_t(code)]; }
    bool changed() const { return changed_; }
    // The caption, built from the child's name, follows a switch of language.
    void relabel(const Translation&) override { showFrameCaption(); }

    // The notes of the link, through the notes dialog when the editor has one (the button is
    // off otherwise); what it writes is undone by Cancel.
    void notesPressed();

protected:
    bool saveRecord() override;

private:
    void showFrameCaption();

    RecordEditing& editing_;
    Row link_;
    Row child_ = 0;
    QString notes_;
    QGroupBox* frame_ = nullptr;
    std::array<QRadioButton*, 4> options_{};
    QPushButton* notesButton_ = nullptr;
    bool changed_ = false;
};

// The family panel's "Change Pedigree of Child" for the owner key "F" and the link row.
std::function<bool(const QString& ownerKey)> PedigreeOpener(const EditorWindows& windows,
                                                            QWidget* mainWindow);

} // namespace rw
