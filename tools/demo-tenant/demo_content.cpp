/*
 * Fills a tenant model with demo content. This covers two invented packages whose flows carry
 * realistic archives, some with resources that no step references any more, an empty package,
 * flows read from real archives on disk when those exist, and the shared script cases when their
 * folder exists. FlowBuilder assembles each invented flow from a list of Steps, rendered into a
 * flow file, plus generated schema, WSDL, script, mapping, properties and jar files. populate is
 * the entry point, and it returns the count it accumulates.
 */
#include "demo_content.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "support/archive/archive_builder.h"
#include "support/tenant/shared_script_cases.h"

namespace tarnwick::demo {
namespace {

using testkit::ModelArtifact;
using testkit::ModelPackage;
using testkit::ModelResource;

// Prefix of every flow resource inside the archive; the paths given to FlowBuilder::file are
// relative to it.
const std::string kResources = "src/main/resources/";

// One step of a flow: its name and the properties the flow file gives it.
struct Step {
    std::string name;
    // Kept in order, and each pair becomes one property element of the step.
    std::vector<std::pair<std::string, std::string>> properties;
};

// Replaces &, < and > with entities, one character at a time, so text that is already escaped is
// escaped again: "a&lt;b" becomes "a&amp;lt;b". Every other character, including quotes, passes
// through unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only the value is escaped; the keys used in this file are fixed identifiers.
std::string property(const std::string& key, const std::string& value) {
    return "        <ifl:property><key>" + key + "</key><value>" + escaped(value) +
           "</value></ifl:property>\n";
}

// The process is named after the flow and holds one callActivity per step, in step order, with ids
// numbered from 1: three steps give CallActivity_1 to CallActivity_3. The collaboration carries a
// single variant property.
std::string flow_file(const std::string& flow_name, const std::vector<Step>& steps) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<bpmn2:definitions xmlns:bpmn2=\"urn:tarnwick:demo:bpmn2\" "
        "xmlns:ifl=\"http:///com.sap.ifl.model/Ifl.xsd\" id=\"Definitions_1\">\n"
        "  <bpmn2:collaboration id=\"Collaboration_1\" name=\"Default Collaboration\">\n"
        "    <bpmn2:extensionElements>\n" +
        property("cmdVariantUri", "ctype::IFlowVariant/cname::IFlowConfiguration/version::1.2.4") +
        "    </bpmn2:extensionElements>\n"
        "  </bpmn2:collaboration>\n"
        "  <bpmn2:process id=\"Process_1\" name=\"" +
        escaped(flow_name) + "\">\n";
    int number = 1;
    for (const Step& step : steps) {
        text += "    <bpmn2:callActivity id=\"CallActivity_" + std::to_string(number++) +
                "\" name=\"" + escaped(step.name) + "\">\n      <bpmn2:extensionElements>\n";
        for (const auto& [key, value] : step.properties) {
            text += property(key, value);
        }
        text += "      </bpmn2:extensionElements>\n    </bpmn2:callActivity>\n";
    }
    return text + "  </bpmn2:process>\n</bpmn2:definitions>\n";
}

// A script step whose script property names the Groovy file and whose function is processData,
// matching the function that script_file writes.
Step script_step(const std::string& step_name, const std::string& script) {
    return {step_name,
            {{"activityType", "Script"},
             {"subActivityType", "GroovyScript"},
             {"scriptFunction", "processData"},
             {"script", script}}};
}

Step mapping_step(const std::string& step_name, const std::string& mapping) {
    // stem drops the last extension, so "Order_to_ORDERS05.mmap" gives "Order_to_ORDERS05" for the
    // name and path, while the URI keeps the full file name. A name without a dot makes rfind
    // return npos, and substr then keeps the whole name.
    const std::string stem = mapping.substr(0, mapping.rfind('.'));
    return {step_name,
            {{"activityType", "Mapping"},
             {"mappinguri", "dir://mmap/src/main/resources/mapping/" + mapping},
             {"mappingname", stem},
             {"mappingpath", "src/main/resources/mapping/" + stem}}};
}

// The schema is referenced as /xsd/ plus its file name, not as the full resource path.
Step validator_step(const std::string& step_name, const std::string& schema) {
    return {step_name, {{"activityType", "XmlValidator"}, {"xsdFiles", "/xsd/" + schema}}};
}

// The WSDL is referenced as /wsdl/ plus its file name, like the validator's schema.
Step soap_receiver(const std::string& step_name, const std::string& wsdl) {
    return {step_name,
            {{"ComponentType", "SOAP"},
             {"wsdlURL", "/wsdl/" + wsdl},
             {"address", "https://erp.example.com/sap/bc/srt/demo"}}};
}

// A message mapping from one schema to another that calls the given function libraries.
std::string mapping_file(const std::string& source, const std::string& target,
                         const std::vector<std::string>& function_libraries) {
    // Each message link names the schema file, the folder of the schemas and a root element Root,
    // whatever root the schema itself declares.
    auto message = [](const std::string& role, const std::string& schema) {
        return "<lnkRole kpos=\"1\" role=\"" + role +
               "\"><lnk rMode=\"R\"><key typeID=\"xsd\" version=\"1.1\"><elem>" + schema +
               "</elem><elem>src/main/resources/xsd</elem><elem>Root</elem></key></lnk></lnkRole>";
    };
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xiObj xmlns=\"urn:sap-com:xi\"><idInfo "
        "VID=\"01\"><key typeID=\"XI_TRAFO\" version=\"1.1\"/><version>1.0</version></idInfo>"
        "<generic><lnks>" +
        message("SOURCE_IFR_MESS", source) + message("TARGET_IFR_MESS", target);
    // Function library links are numbered from 1 in their own kpos sequence, while both message
    // links use kpos 1.
    int position = 1;
    for (const std::string& library : function_libraries) {
        text += "<lnkRole kpos=\"" + std::to_string(position++) +
                "\" role=\"UsedFuncLib\"><lnk rMode=\"R\"><key oid=\"" + library +
                "\" typeID=\"gsh\" version=\"1.1\"><elem>" + library +
                "</elem><elem>src/main/resources/script</elem></key></lnk></lnkRole>";
    }
    return text + "</lnks></generic><content/></xiObj>\n";
}

// A non-empty include adds an xs:include of that location, which is how Order.xsd comes to
// reference OrderTypes.xsd. Every schema declares the same two child elements under the given
// root.
std::string schema_file(const std::string& root, const std::string& include = {}) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "elementFormDefault=\"qualified\">\n";
    if (!include.empty()) {
        text += "  <xs:include schemaLocation=\"" + include + "\"/>\n";
    }
    return text + "  <xs:element name=\"" + root +
           "\">\n    <xs:complexType><xs:sequence>\n"
           "      <xs:element name=\"Id\" type=\"xs:string\"/>\n"
           "      <xs:element name=\"Amount\" type=\"xs:decimal\" minOccurs=\"0\"/>\n"
           "    </xs:sequence></xs:complexType>\n  </xs:element>\n</xs:schema>\n";
}

std::string wsdl_file(const std::string& service) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" name=\"" +
           service + "\">\n  <wsdl:service name=\"" + service +
           "Service\"/>\n</wsdl:definitions>\n";
}

// A script with the processData function that the script steps name, which stores purpose in a
// message property and returns the body unchanged.
std::string script_file(const std::string& purpose) {
    return "import com.sap.gateway.ip.core.customdev.util.Message\n\n"
           "// " +
           purpose +
           "\ndef Message processData(Message message) {\n"
           "    def body = message.getBody(String)\n"
           "    message.setProperty('demoStep', '" +
           purpose + "')\n    message.setBody(body)\n    return message\n}\n";
}

// A function library with a single trimming function of the given name, as referenced by the
// mappings' UsedFuncLib links.
std::string function_library(const std::string& function) {
    return "import com.sap.it.api.mapping.*\n\ndef String " + function +
           "(String value) {\n    return value?.trim()\n}\n";
}

std::string properties_file(const std::string& prefix) {
    return "# Demo values\n" + prefix + ".endpoint=https://erp.example.com\n" + prefix +
           ".batchSize=50\n";
}

// A real zip holding only a manifest, so a .jar resource is a readable archive rather than
// arbitrary bytes.
std::string jar_file(const std::string& name) {
    return testkit::make_archive(
        {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\nImplementation-Title: " + name + "\n"}});
}

// Builds a flow's archive and resource list from its files, given as paths below
// src/main/resources/ with their content; the flow file and the usual frame are added.
class FlowBuilder {
public:
    FlowBuilder(std::string id, std::string name, std::string package_id)
        : id_(std::move(id)), name_(std::move(name)), package_id_(std::move(package_id)) {}

    // listed is the version the tenant reports for the flow, and saved lists its stored versions.
    // Unless changed, both are 1.0.0, and "Active" as listed version marks unsaved changes.
    FlowBuilder& version(std::string listed, std::vector<std::string> saved) {
        version_ = std::move(listed);
        saved_ = std::move(saved);
        return *this;
    }
    FlowBuilder& steps(std::vector<Step> steps) {
        steps_ = std::move(steps);
        return *this;
    }
    // Files keep their call order, and a repeated path is added twice rather than replaced.
    FlowBuilder& file(const std::string& path, std::string content) {
        files_.emplace_back(path, std::move(content));
        return *this;
    }

    // The entries come in this order: .project, manifest, flow file, the two parameter files, the
    // added files, and finally metainfo.prop. The resource list is derived from the finished
    // entries before they are moved into the artifact, because the move leaves entries empty.
    ModelArtifact build() const {
        ArchiveEntries entries = {
            {".project", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<projectDescription><name>" +
                             id_ + "</name></projectDescription>\n"},
            {"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\nBundle-SymbolicName: " + id_ +
                                         "\nBundle-Name: " + name_ +
                                         "\nSAP-BundleType: IntegrationFlow\n"},
            {kResources + "scenarioflows/integrationflow/" + id_ + ".iflw",
             flow_file(name_, steps_)},
            {kResources + "parameters.prop", "#Parameters\n"},
            {kResources + "parameters.propdef",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><parameters/>\n"},
        };
        for (const auto& [path, content] : files_) {
            entries.emplace_back(kResources + path, content);
        }
        entries.emplace_back("metainfo.prop", "#Store metainfo properties\ndescription=Demo\n");
        ModelArtifact artifact;
        artifact.id = id_;
        artifact.name = name_;
        artifact.package_id = package_id_;
        artifact.version = version_;
        artifact.saved_versions = saved_;
        artifact.resources = testkit::listed_resources(entries);
        artifact.archive_entries = std::move(entries);
        return artifact;
    }

private:
    std::string id_;
    std::string name_;
    std::string package_id_;
    std::string version_ = "1.0.0";
    std::vector<std::string> saved_ = {"1.0.0"};
    std::vector<Step> steps_;
    ArchiveEntries files_;
};

// Three flows covering the cleanup situations: one with leftover resources, one where every
// resource is used, and one whose listed version is Active.
void add_order_package(testkit::TenantModel& model) {
    const std::string package = "DemoOrderProcessing";
    model.add_package({package, "Auftragsabwicklung"});

    // A flow that grew over the years: a third of its resources are leftovers.
    model.add_artifact(
        FlowBuilder("Demo_Order_to_ERP", "Auftrag an ERP senden", package)
            .version("1.2.0", {"1.0.0", "1.1.0", "1.2.0"})
            .steps({validator_step("Auftrag prüfen", "Order.xsd"),
                    script_step("Auftrag anreichern", "EnrichOrder.groovy"),
                    {"Standardwerte lesen",
                     {{"activityType", "Script"},
                      {"script", "ReadDefaults.groovy"},
                      {"propertiesFile", "order-defaults.properties"}}},
                    mapping_step("Auftrag nach ORDERS05", "Order_to_ORDERS05.mmap"),
                    soap_receiver("ERP", "ORDERS05.wsdl")})
            .file("xsd/Order.xsd", schema_file("Order", "OrderTypes.xsd"))
            .file("xsd/OrderTypes.xsd", schema_file("OrderTypes"))
            .file("xsd/ORDERS05.xsd", schema_file("ORDERS05"))
            .file("script/EnrichOrder.groovy", script_file("Auftrag anreichern"))
            .file("script/ReadDefaults.groovy", script_file("Standardwerte lesen"))
            .file("order-defaults.properties", properties_file("order"))
            .file("mapping/Order_to_ORDERS05.mmap",
                  mapping_file("Order.xsd", "ORDERS05.xsd", {"MappingFunctions.gsh"}))
            .file("script/MappingFunctions.gsh", function_library("normalize"))
            .file("wsdl/ORDERS05.wsdl", wsdl_file("ORDERS05"))
            // Leftovers.
            .file("script/EnrichOrder_old.groovy", script_file("Alte Anreicherung"))
            .file("script/FormatDate.gsh", function_library("formatDate"))
            .file("mapping/Order_to_ORDERS05_v1.mmap",
                  mapping_file("Order_v1.xsd", "ORDERS05.xsd", {}))
            .file("xsd/Order_v1.xsd", schema_file("Order"))
            .file("lib/legacy-utils-0.9.jar", jar_file("legacy-utils"))
            .file("old-endpoints.properties", properties_file("old"))
            .build());

    // Nothing to clean: every resource is used.
    model.add_artifact(
        FlowBuilder("Demo_Delivery_Status", "Lieferstatus abfragen", package)
            .version("1.0.1", {"1.0.0", "1.0.1"})
            .steps({script_step("Anfrage bauen", "BuildStatusRequest.groovy"),
                    validator_step("Antwort prüfen", "DeliveryStatus.xsd")})
            .file("script/BuildStatusRequest.groovy", script_file("Statusanfrage bauen"))
            .file("xsd/DeliveryStatus.xsd", schema_file("DeliveryStatus"))
            .build());

    // Changed on the tenant but never saved as a version.
    model.add_artifact(FlowBuilder("Demo_Invoice_Inbound", "Rechnungseingang verarbeiten", package)
                           .version("Active", {"1.0.0"})
                           .steps({script_step("Rechnung lesen", "ParseInvoice.groovy"),
                                   validator_step("Rechnung prüfen", "Invoice.xsd")})
                           .file("script/ParseInvoice.groovy", script_file("Rechnung lesen"))
                           .file("xsd/Invoice.xsd", schema_file("Invoice"))
                           .file("script/InvoiceTest.groovy", script_file("Testdaten"))
                           .file("xsd/Invoice_2019.xsd", schema_file("Invoice"))
                           .build());
}

// A flow whose leftovers include a properties file, next to a SOAP step that also names a
// configuration file.
void add_master_data_package(testkit::TenantModel& model) {
    const std::string package = "DemoMasterDataReplication";
    model.add_package({package, "Stammdatenreplikation SAP ERP nach SAP S/4HANA Cloud"});

    model.add_artifact(
        FlowBuilder("Demo_BusinessPartner_Replication", "Geschäftspartner replizieren", package)
            .version("2.0.0", {"1.0.0", "2.0.0"})
            .steps({mapping_step("Partner abbilden", "MapBusinessPartner.mmap"),
                    {"Replikation",
                     {{"ComponentType", "SOAP"},
                      {"wsdlURL", "/wsdl/BusinessPartnerReplication.wsdl"},
                      {"configFile", "replication.properties"}}}})
            .file("mapping/MapBusinessPartner.mmap",
                  mapping_file("BP_Source.xsd", "BP_Target.xsd", {"PartnerFunctions.gsh"}))
            .file("xsd/BP_Source.xsd", schema_file("BusinessPartner"))
            .file("xsd/BP_Target.xsd", schema_file("BusinessPartnerSuite"))
            .file("script/PartnerFunctions.gsh", function_library("partnerRole"))
            .file("wsdl/BusinessPartnerReplication.wsdl", wsdl_file("BusinessPartnerReplication"))
            .file("replication.properties", properties_file("replication"))
            // Leftovers.
            .file("script/TestData.groovy", script_file("Testdaten erzeugen"))
            .file("xsd/BP_Source_2019.xsd", schema_file("BusinessPartner"))
            .file("bp-legacy.properties", properties_file("legacy"))
            .build());

    // Keeps the default version. No step names its jar or DebugLog.groovy.
    model.add_artifact(
        FlowBuilder("Demo_Material_Send", "Materialstamm senden", package)
            .steps({mapping_step("Material abbilden", "MapMaterial.mmap")})
            .file("mapping/MapMaterial.mmap", mapping_file("Material.xsd", "MATMAS05.xsd", {}))
            .file("xsd/Material.xsd", schema_file("Material"))
            .file("xsd/MATMAS05.xsd", schema_file("MATMAS05"))
            .file("lib/gson-2.10.1.jar", jar_file("gson"))
            .file("script/DebugLog.groovy", script_file("Nachricht protokollieren"))
            .build());
}

// Real flow archives: folder, archive file, id and name of the flow.
struct RealFlow {
    const char* folder;
    const char* archive;
    const char* id;
    const char* name;
};

// Each archive is looked up as directory/folder/archive. The id and name are given here and are
// not read from the archive.
constexpr RealFlow kRealFlows[] = {
    {"sap-integration-recipes__AccessHeaderPropertyFromMessageMapping",
     "Accessing Header Property and Externalized Parameter from Message Mapping.zip",
     "AccessHeaderPropertyFromMessageMapping",
     "Accessing Header Property and Externalized Parameter from Message Mapping"},
    {"sap-integration-recipes__C014_Customer_ERP_S4HC_DEV", "C014_Customer_ERP_S4HC_DEV.zip",
     "C014_Customer_ERP_S4HC_DEV", "C014 Customer ERP S4HC DEV"},
    {"sap-integration-recipes__CRM_Customer_S4HC_Dev", "CRM_Customer_S4HC_Dev.zip",
     "CRM_Customer_S4HC_Dev", "CRM Customer S4HC Dev"},
    {"sap-integration-recipes__CommandMessage_ODataFunctionImport",
     "Command Message - OData Function Import.zip", "Command_Message_OData_Function_Import",
     "Command Message - OData Function Import"},
    {"sap-integration-recipes__openSAP_btp3_JMS_Flow_with_ScriptCollection", "JMS Flow.zip",
     "JMS_Flow", "JMS Flow"},
};

// Flows whose archive file is missing are skipped. The recipes package is added only together with
// the first flow found, so with no archives there is no empty recipes package. Returns how many
// flows were added, for example 5 when every archive is present.
std::size_t add_real_flows(testkit::TenantModel& model, const std::filesystem::path& directory) {
    const std::string package = "DemoIntegrationRecipes";
    std::size_t added = 0;
    for (const RealFlow& flow : kRealFlows) {
        const std::filesystem::path archive = directory / flow.folder / flow.archive;
        if (!std::filesystem::is_regular_file(archive)) {
            continue;
        }
        if (added == 0) {
            model.add_package({package, "SAP Integration Recipes (Apache-2.0)"});
        }
        ModelArtifact artifact;
        artifact.id = flow.id;
        artifact.name = flow.name;
        artifact.package_id = package;
        artifact.saved_versions = {"1.0.0"};
        // Throws std::runtime_error when the file cannot be read as an archive, which ends
        // populate with that exception.
        artifact.archive_entries = read_archive_entries(archive);
        artifact.resources = testkit::listed_resources(artifact.archive_entries);
        model.add_artifact(std::move(artifact));
        ++added;
    }
    return added;
}

}  // namespace

// Reads the whole file into memory first. A file that cannot be opened fails the stream check, and
// read_archive's invalid_argument is turned into the same runtime_error naming the path.
ArchiveEntries read_archive_entries(const std::filesystem::path& archive) {
    std::ifstream file(archive, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file) {
        throw std::runtime_error("cannot read archive " + archive.string());
    }
    try {
        return testkit::read_archive(bytes.str());
    } catch (const std::invalid_argument&) {
        throw std::runtime_error("cannot read archive " + archive.string());
    }
}

// The invented content is always added and counts as 5. The real flows add their own count, and
// the shared script cases, added only when kRealPairFolder exists below the directory, add 3 more.
// With all five archives and that folder present, the result is 5 + 5 + 3 = 13.
std::size_t populate(testkit::TenantModel& model,
                     const std::filesystem::path& real_flows_directory) {
    add_order_package(model);
    add_master_data_package(model);
    model.add_package({"DemoEmpty", "Leeres Package"});
    std::size_t added = 5 + add_real_flows(model, real_flows_directory);
    if (std::filesystem::is_directory(real_flows_directory / testkit::kRealPairFolder)) {
        // A script collection, two flows that use it, and two whose references are broken.
        testkit::add_shared_script_cases(model, real_flows_directory);
        added += 3;
    }
    return added;
}

}  // namespace tarnwick::demo
