/*
 * Describes a record type to the platform's form code and stands in for the server behind it.
 * GadgetHandler builds a field configuration that ties each message id to a member of Gadget, and
 * creates the gadgets that forms show. What a form saves comes back through addObj or setObj,
 * which note it for the test to read and can answer with an error. No record is stored, so a test
 * supplies each one itself.
 */
#pragma once

#include <map>
#include <vector>

#include "platform/base/QelValues.h"
#include "platform/fields/DataHandler.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/fields/kinds/KorChoiceFields.h"
#include "platform/fields/kinds/KorTextFields.h"
#include "platform/message/Error.h"

// A small record type with a field of each kind, and a handler that notes what it is sent.

namespace varnel::test {

namespace gadget {
// The type of an id decides what kind of value a message holds under it, and must suit the Gadget
// member that its field is tied to. The numbers must stay distinct within a record.
inline constexpr oz::string_id name{1};
inline constexpr oz::string_id secret{2};
inline constexpr oz::u32_id price{3};
inline constexpr oz::u32_id colour{4};
inline constexpr oz::u32_id options{5};
inline constexpr oz::be32_id address{6};
inline constexpr oz::bool_id broken{7};
inline constexpr oz::u64_id traffic{8};
inline constexpr oz::string_id serial{9};
}  // namespace gadget

class NameField : public KorStringTextField {
public:
    using KorStringTextField::KorStringTextField;

protected:
    Reference<TextField> createTextComponent() const override { return makeRef<TextField>(); }
};

class OptionsField : public Kor32BitSetField {
public:
    using Kor32BitSetField::Kor32BitSetField;

    // 0x2 has no name here, which lets tests check that an edit keeps bits that the form cannot
    // show.
    std::vector<NamedBit> getBits() const override { return {{0x1, "bell", "With bell"}, {0x4, "lamp", "With lamp"}}; }
};

/// Its list lives elsewhere, as a list of customers does.
struct Palette {
    // Ordered by value, so the list that is built from it always has the same order.
    std::map<std::uint32_t, std::string> colours{{1, "Red"}, {2, "Green"}};
    int reads = 0;
};

class ColourField : public Kor32BitSelectField {
public:
    // The palette is kept by reference and must outlive the field.
    ColourField(Description description, Palette& palette)
        : Kor32BitSelectField(std::move(description)), palette_(palette) {}

    Reference<DefaultListModel> createListModel() const override {
        // The method is const, but the palette is only referred to, so it can still count. A new
        // list is built on each call, so colours added since the last one appear.
        ++palette_.reads;
        auto list = makeRef<DefaultListModel>();
        for (auto const& [value, name] : palette_.colours)
            list->add(makeRef<QelIntStringPair>(value, name));
        return list;
    }

private:
    Palette& palette_;
};

class GadgetHandler : public DataHandler {
public:
    // The fields read and write its members through member pointers, so these are public and hold
    // plain values.
    class Gadget : public DbObj {
    public:
        explicit Gadget(GadgetHandler& handler) : handler_(handler) {}

        KorFieldConfig* getFields() const override { return handler_.config; }
        DataHandler* getHandler() const override { return &handler_; }
        bool isDisabled() const override { return broken; }

        std::string name, secret, serial;
        // Colour starts at 2, which the palette names Green, so a new gadget shows a colour that
        // nobody chose.
        std::uint32_t price = 0, colour = 2, options = 0, address = 0;
        std::uint64_t traffic = 0;
        bool broken = false;

    private:
        GadgetHandler& handler_;
    };

    explicit GadgetHandler(bool editable = true) {
        // With false, a form shows the values without inputs or a Save button.
        config->setEditable(editable);
        // What follows the flags in add is passed on to the field's constructor, as the palette is
        // for ColourField.
        config->group("Main", KorFieldConfig::Fold::Expanded)
            .add<KorPasswordField>("g_secret", gadget::secret, "Secret", &Gadget::secret)
            .add<KorMoneyField>("g_price", gadget::price, "Price", &Gadget::price)
            .add<NameField>("g_name", gadget::name, "Name", &Gadget::name, field::column | field::search)
            .add<ColourField>("g_colour", gadget::colour, "Colour", &Gadget::colour, field::column, palette);
        config->group("Extras")
            .add<OptionsField>("g_options", gadget::options, "Options", &Gadget::options)
            .add<KorIpAddrField>("g_address", gadget::address, "Address", &Gadget::address)
            .add<KorBoolField>("g_broken", gadget::broken, "Broken", &Gadget::broken)
            .add<KorByteField>("g_traffic", gadget::traffic, "Traffic", &Gadget::traffic,
                               field::readOnly | field::onDemand);
        // Its only field is technical, so a form leaves out the whole group.
        config->group("Internal")
            .add<NameField>("g_serial", gadget::serial, "Serial", &Gadget::serial, field::technical);
    }

    using DataHandler::createObj;

    std::uint32_t getID() const override { return 77; }
    // The method is const while a gadget needs a handler that it can change, hence the cast.
    // Overriding this overload hides the others of the base, such as the one that takes a message,
    // so the using declaration above brings them back.
    Reference<DbObj> createObj() const override { return makeRef<Gadget>(const_cast<GadgetHandler&>(*this)); }
    // Adding is noted as a change to kNoId, so lastId tells a test which of the two was asked for.
    void addObj(oz::message const& fields, oz::message& reply) override { setObj(kNoId, fields, reply); }

    void setObj(std::uint32_t id, oz::message const& fields, oz::message& reply) override {
        // Noted before the refusal is looked at, so refused attempts are in `sent` too.
        sent.push_back(fields);
        lastId = id;
        // An empty refusal means that the save is accepted, and the reply is then left as it came.
        if (!refusal.empty())
            reply = oz::errorMsg(error::failed, refusal);
    }

    // From here on the methods only satisfy the interface: they find nothing, change nothing and
    // report no error.
    Reference<DbObj> getObj(std::uint32_t) override { return nullptr; }
    std::uint32_t getObjCount(TableFilter const*) override { return 0; }
    void getAll(std::vector<Reference<DbObj>>&, std::uint32_t, std::uint32_t, TableFilter const*,
                std::vector<std::uint32_t> const*, std::string*) const override {}
    std::string setObjs(std::set<std::uint32_t> const&, oz::message const&, std::set<std::uint32_t>&) override {
        return {};
    }
    std::string removeObjs(std::set<std::uint32_t> const&, std::set<std::uint32_t>&) override { return {}; }
    std::string removeAllObjs() override { return {}; }
    void startTransaction() override {}
    void commitTransaction() override {}

    // Declared before the configuration, whose ColourField refers to it, so that it is destroyed
    // after the handler lets go of that.
    Palette palette;
    Reference<KorFieldConfig> config = makeRef<KorFieldConfig>(this);
    std::vector<oz::message> sent;
    std::uint32_t lastId = 0;
    std::string refusal;
};

}  // namespace varnel::test
