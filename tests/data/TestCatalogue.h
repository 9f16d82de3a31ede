/*
 * Parses a fixed interface document into a TInterface catalogue and builds on it the helpers that
 * tests use to make requests and responses. TestCatalogue() reads the XML through TProtocolReader.
 * RequestOf and ResponseOf look a method up by name and duplicate its empty request or response.
 * ResponseDocument fills such a copy and writes it out with TProtocolBuilder, and ReceivedResponse
 * reads that document into a second copy. Each helper needs a catalogue and the name of a method
 * it holds, since the lookup's result is used without a check.
 */
#pragma once

#include "protocol/MInterface.h"
#include "protocol/MProtocolBuilder.h"
#include "protocol/MProtocolReader.h"

#include <QString>

#include <functional>
#include <memory>

// The catalogue document of the methods of login, school data and code lists, as a server
// offers them, plus TEST_RADKY, a method with a request and a response dataset.
inline QString TestCatalogueXml() {
    // Raw string literal, so quotes and angle brackets go in as written. It holds eight methods.
    // PRUBEZNE_ZNAMKY appears under both CISELNIKY and CISELNIKY_PRUBEZNE with different key
    // columns, PK_ZAZNAM and PK_ZNAMKA. TEST_RADKY mixes plain params with a RADKY dataset in both
    // directions and uses the DATE, TEXT, TIME, STAMP and BOOL types.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<tarvel version="3.1.0">
  <head><response>INTERFACE</response></head>
  <body>
    <method name="INFORMACE_SKOLA" authority="free">
      <request/>
      <response>
        <param name="NAZEV" type="STRING"/>
        <param name="ADRESA" type="STRING"/>
      </response>
    </method>
    <method name="AKTUALNI_SEZONA" authority="free">
      <request/>
      <response>
        <param name="SKOLNI_ROK" type="STRING"/>
        <param name="POLOLETI" type="INT"/>
      </response>
    </method>
    <method name="PRIHLASIT_UZIVATELE" authority="free">
      <request>
        <param name="ZNACKA" type="STRING"/>
        <param name="HESLO" type="STRING"/>
        <param name="AKTIVACNI_KLIC" type="STRING"/>
        <param name="TYPY_UZIVATELU" type="STRING"/>
        <param name="ADRESA_MAC" type="STRING"/>
        <param name="TYP_PRIHLASENI" type="STRING"/>
        <param name="TYP_KLIENTA" type="INT"/>
      </request>
      <response>
        <param name="OPERACE" type="INT"/>
        <param name="PK_UZIV_INET" type="INT"/>
        <param name="TYP_UZIVATELE" type="STRING"/>
        <param name="PK_DATA" type="INT"/>
        <param name="JIZDENKA" type="INT"/>
      </response>
    </method>
    <method name="INFORMACE_UZIVATEL" authority="required">
      <request>
        <param name="PK_PRACOVNIK" type="INT"/>
      </request>
      <response>
        <param name="ZKRATKA" type="STRING"/>
        <param name="CELE_JMENO" type="STRING"/>
      </response>
    </method>
    <method name="CISELNIKY" authority="required">
      <request/>
      <response>
        <dataset name="PREDMETY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
          <param name="NAZEV" type="STRING"/>
        </dataset>
        <dataset name="TRIDY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
        </dataset>
        <dataset name="PRUBEZNE_ZNAMKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
          <param name="HODNOTA" type="FLOAT"/>
        </dataset>
        <dataset name="VYUCOVACI_HODINY">
          <param name="PK_HODINA" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
          <param name="ZACATEK_HOD" type="INT"/>
          <param name="ZACATEK_MIN" type="INT"/>
          <param name="KONEC_HOD" type="INT"/>
          <param name="KONEC_MIN" type="INT"/>
        </dataset>
      </response>
    </method>
    <method name="CISELNIKY_PRUBEZNE" authority="required">
      <request>
        <param name="LOAD_KLAS_SKUPINY" type="BOOL"/>
        <param name="LOAD_PRUB_ZNAMKY" type="BOOL"/>
      </request>
      <response>
        <dataset name="KLAS_SKUPINY">
          <param name="PK_KLAS_SKUPINA" type="INT"/>
          <param name="PK_SKUPINA" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
          <param name="POPIS" type="STRING"/>
          <param name="OZNACENI_TK" type="STRING"/>
        </dataset>
        <dataset name="PRUBEZNE_ZNAMKY">
          <param name="PK_ZNAMKA" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
          <param name="HODNOTA" type="FLOAT"/>
        </dataset>
      </response>
    </method>
    <method name="UCITELE" authority="required">
      <request/>
      <response>
        <dataset name="UCITELE">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="ZKRATKA" type="STRING"/>
          <param name="CELE_JMENO" type="STRING"/>
        </dataset>
      </response>
    </method>
    <method name="TEST_RADKY" authority="required">
      <request>
        <param name="POZNAMKA" type="STRING"/>
        <param name="DATUM" type="DATE"/>
        <dataset name="RADKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="TEXT" type="TEXT"/>
        </dataset>
      </request>
      <response>
        <param name="CAS" type="TIME"/>
        <param name="ZMENENO" type="STAMP"/>
        <param name="PLATNE" type="BOOL"/>
        <dataset name="RADKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="TEXT" type="TEXT"/>
        </dataset>
      </response>
    </method>
  </body>
</tarvel>
)");
}

// Each call parses the document anew and hands over a catalogue of its own, so tests never share
// one through this function.
inline std::unique_ptr<TInterface> TestCatalogue() {
    auto catalogue = std::make_unique<TInterface>();
    TProtocolReader reader;
    // The reader fills the passed entity in place from the document text.
    reader.ReadEntity(*catalogue, TestCatalogueXml());
    return catalogue;
}

// An empty request or response of AMethod, as the loader prepares them.
inline std::unique_ptr<TRequest> RequestOf(const TInterface &ACatalogue, const QString &AMethod) {
    // Duplicate hands back a separate object owned by the caller, so filling it leaves the
    // method's request in the catalogue as it was.
    return ACatalogue.FindMethod(AMethod)->GetRequest().Duplicate();
}

// The response-side counterpart of RequestOf, with the same need for a known method name.
inline std::unique_ptr<TResponse> ResponseOf(const TInterface &ACatalogue, const QString &AMethod) {
    return ACatalogue.FindMethod(AMethod)->GetResponse().Duplicate();
}

// The response document of AMethod with the values AFill sets.
inline QString ResponseDocument(const TInterface &ACatalogue, const QString &AMethod,
                                const std::function<void(TResponse &)> &AFill) {
    // The filled response lives only inside this call; just its XML text leaves.
    const std::unique_ptr<TResponse> response = ResponseOf(ACatalogue, AMethod);
    AFill(*response);
    // BuildXML is called on the class, with no builder object, and returns the whole document
    // text.
    return TProtocolBuilder::BuildXML(*response);
}

// AFill's values as the client reads them back: written as a document and read into a
// fresh response, so null, types and datasets go the real way.
inline std::unique_ptr<TResponse> ReceivedResponse(const TInterface &ACatalogue,
                                                   const QString &AMethod,
                                                   const std::function<void(TResponse &)> &AFill) {
    const QString document = ResponseDocument(ACatalogue, AMethod, AFill);
    // A second, untouched copy receives the document rather than the one AFill wrote, so only what
    // the XML carries reaches the caller.
    std::unique_ptr<TResponse> response = ResponseOf(ACatalogue, AMethod);
    TProtocolReader reader;
    reader.ReadEntity(*response, document);
    return response;
}
