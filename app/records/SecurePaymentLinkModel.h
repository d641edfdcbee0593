/*
 * Holds the secure-link reply as optional texts, mapped to JSON by its field table. A caller has
 * to test a member before using it, and an absent value does not compare equal to an empty text.
 */
#pragma once

#include "records/JsonRecord.h"

// The payment gateway's secure-link reply. Every field may be absent.
struct SecurePaymentLinkModel {
    std::optional<QString> merchant;
    std::optional<QString> payValue;
    std::optional<QString> orderDetail;
    std::optional<QString> expireDate;
    std::optional<QString> userEMail;
    std::optional<QString> userTelNo;
    std::optional<QString> postBackURL;
    std::optional<QString> returnURL;
    std::optional<QString> remark;
    std::optional<QString> monthInstallment;
    std::optional<QString> bankInstallment;
    std::optional<QString> oneTime;
    std::optional<QString> refNo;

    static const records::FieldTable<SecurePaymentLinkModel> &jsonFields();
    bool operator==(const SecurePaymentLinkModel &) const = default;
};

