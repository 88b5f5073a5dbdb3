#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/core/events/ObjChangeListener.h"
#include "platform/message/Protocol.h"
#include "platform/toolkit/session/ExtraApp.h"

namespace varnel {

class AccessController;
class Customer;
class DbObj;
class I18N;
class KorFieldConfig;
class StyleController;
class User;
class VarnelStore;
struct PopupData;
struct ReportConfig;

/// One browser session, and the owner of all that belongs to it.
class VarnelApp : public ExtraApp, public ObjChangeListener {
public:
    VarnelApp();
    ~VarnelApp() override;

    std::string_view getClass() const override { return "VarnelApp"; }

    /// The session being served; null outside one.
    static VarnelApp* getActive() { return static_cast<VarnelApp*>(Application::getActive()); }

    Reference<Window> init() override;
    std::string getToolkitText(ToolkitText text) const override;

    /// Forgets whoever was logged in, with all that was read or prepared for them, and shows the login form.
    void restart();
    /// Counts the restarts, which tells what an earlier login left behind from what belongs to this one.
    std::uint32_t getGeneration() const { return generation_; }

    /// The controller for the session's base path, which replaces one that does not accept that path.
    AccessController* getControllerByUrl();
    /// Builds the controller and its pages anew for the same person, as after a change of language.
    void recreateController(std::uint32_t startPage = kNoId);
    /// For when the main database has been replaced. A session ends if its id is no longer that of the person who
    /// logged in. Any other builds its pages anew: the active one at once, the rest at their next poll.
    static void reloadSessions();

    /// The customer's public id that follows the base path; empty when the URL names none.
    static std::string getCustPublicIdFromUrl();
    /// The customer with that public id, or else the first owner.
    static std::uint32_t getCustIdFromUrl();

    VarnelStore* getStore() const;
    AccessController* getController() const;
    I18N* getI18N() const;
    StyleController* getStyleController();

    /// Titles the window with the customer's own title, followed by the name of the page if there is one.
    void showTitle(std::string_view pageName);

    // The session's own records, read once and kept. Null when there is none or it cannot be read.
    Customer* getCustomer();
    User* getUser();
    void resetCache();
    void resetCustomerCache();
    void resetUserCache();

    /// Where the field configuration of a handler's records is kept; null until it is built. Labels, editable fields
    /// and columns differ from person to person, so each session has its own, and calls outside a session share one.
    static Reference<KorFieldConfig>& getFieldConfigSlot(std::uint32_t handlerId);
    /// Has every configuration built anew at its next use. Whoever holds an old one may go on using it.
    void clearFieldConfigs();

    /// The prototype record of a handler; null when there is none.
    DbObj* getDummyObj(std::uint32_t handlerId) const;
    void setDummyObj(std::uint32_t handlerId, DbObj* prototype);

    // What the report and print services are to produce next; null when nothing is.
    void storeReportConfig(ReportConfig* config);
    void storePopupData(PopupData* data);
    ReportConfig* getReportConfig() const;
    PopupData* getPopupData() const;

    void objsAdded(ObjChangeEvent const&) override { resetCache(); }
    void objsChanged(ObjChangeEvent const&) override { resetCache(); }
    void objsRemoved(ObjChangeEvent const&) override { resetCache(); }
    void dependantObjsChanged(ObjChangeEvent const&) override { resetCache(); }

private:
    void forgetLogin();
    /// Drops the session's own records, and says whether those that are stored now are the same person's.
    bool confirmIdentity();
    Reference<AccessController> createAccessController(bool forAdministrator, AccessController const* previous) const;

    Reference<Window> window_;
    std::uint32_t generation_ = 0;
    std::map<std::uint32_t, Reference<KorFieldConfig>> fieldConfigs_;
    std::map<std::uint32_t, Reference<DbObj>> prototypes_;
    Reference<VarnelStore> store_;
    Reference<AccessController> controller_;
    Reference<I18N> translator_;
    Reference<StyleController> styleController_;
    Reference<Customer> customer_;
    Reference<User> user_;
    Reference<PopupData> popupData_;
    Reference<ReportConfig> reportConfig_;
};

}  // namespace varnel
