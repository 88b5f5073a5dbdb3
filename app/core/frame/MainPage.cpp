#include "app/core/frame/MainPage.h"

#include "app/core/access/AccessController.h"
#include "app/core/frame/MainMenu.h"
#include "platform/base/Trace.h"

namespace varnel {
namespace {

constexpr int kContentIndex = 1;

}  // namespace

MainPage* MainPage::getActive() {
    AccessController const* const controller = AccessController::getActive();
    return controller ? controller->getMainPage() : nullptr;
}

MainVcpPage::MainVcpPage() : MainPage(makeRef<SplitPane>()) {
    getRoot()->setStyleName("MainSplit");
    getRoot()->addNew<MainMenu>();
}

void MainVcpPage::setContent(Component* content) {
    tdout("{}::setContent()", getClass());
    Component& split = *getRoot();
    if (!content)
        return;
    if (split.indexOf(content) == kContentIndex)
        return tdout("content already visible, do nothing");
    if (split.getChildren().size() > kContentIndex)
        split.removeAt(kContentIndex);
    content->setStyleName("MainContent");
    split.add(content);
}

}  // namespace varnel
