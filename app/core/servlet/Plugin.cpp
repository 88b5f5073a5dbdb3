/*
 * Hands the web server one servlet for the whole process, built on the first call and owned by the
 * static reference.
 */
#include "app/core/servlet/VarnelServlet.h"
#include "platform/base/ObjWatch.h"

extern "C" varnel::Servlet* createServlet() {
    using namespace varnel;
    static Reference<VarnelServlet> const servlet = [] {
        auto created = makeRef<VarnelServlet>();
        created->setDebug(true);
        getPellam().reg(created, created->getClass());
        return created;
    }();
    return servlet.get();
}
