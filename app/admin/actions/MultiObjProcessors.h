#pragma once

#include "app/admin/actions/MultiObjProcessor.h"
#include "platform/message/Message.h"

namespace varnel {

class DataPopupConfigForm;

/// Sends the same request for each selected record.
class MultiObjSetProc : public MultiObjProcessor {
public:
    void process(MenuChoice const& choice) override;

protected:
    /// The fields to set, or a command that takes the place of the set.
    virtual oz::message getMsgOptions() const = 0;
};

class MultiObjDisableProc : public MultiObjSetProc {
    std::string_view getClass() const override { return "MultiObjDisableProc"; }
    oz::message getMsgOptions() const override;
};

class MultiObjEnableProc : public MultiObjSetProc {
    std::string_view getClass() const override { return "MultiObjEnableProc"; }
    oz::message getMsgOptions() const override;
};

/// For users and routers.
class MultiObjResetProc : public MultiObjSetProc {
    std::string_view getClass() const override { return "MultiObjResetProc"; }
    oz::message getMsgOptions() const override;
};

/// For sessions. The record is closed whatever its router answers; the result line says for how many it refused or
/// did not answer.
class MultiObjCloseProc : public MultiObjSetProc {
public:
    void process(MenuChoice const& choice) override;

private:
    std::string_view getClass() const override { return "MultiObjCloseProc"; }
    oz::message getMsgOptions() const override;
};

struct MultiObjRemoveProc : MultiObjProcessor {
    std::string_view getClass() const override { return "MultiObjRemoveProc"; }
    void process(MenuChoice const& choice) override;
};

/// Removes every record of the page's type, whatever is selected or searched for.
struct MultiObjRemoveAllProc : MultiObjProcessor {
    std::string_view getClass() const override { return "MultiObjRemoveAllProc"; }
    void process(MenuChoice const& choice) override;
};

// These open a form.

struct ObjAddProc : MultiObjProcessor {
    std::string_view getClass() const override { return "ObjAddProc"; }
    void process(MenuChoice const& choice) override;
};

struct ObjBatchAddProc : MultiObjProcessor {
    std::string_view getClass() const override { return "ObjBatchAddProc"; }
    void process(MenuChoice const& choice) override;
};

/// For users.
struct MultiObjEditFormProc : MultiObjProcessor {
    std::string_view getClass() const override { return "MultiObjEditFormProc"; }
    void process(MenuChoice const& choice) override;
};

/// Prints users through the template that the menu entry is named after.
struct MultiObjDataPopupProc : MultiObjProcessor {
    std::string_view getClass() const override { return "MultiObjDataPopupProc"; }
    void process(MenuChoice const& choice) override;
    /// Opens the document that the form describes.
    void generate(DataPopupConfigForm const& form) const;
};

}  // namespace varnel
