// libFuzzer target over the generic record reader: any bytes must give a
// record or a failed read, never a crash, and the map form of what was read
// must read back to the same map.

#include "records/BillDetailModel.h"
#include "records/BillHeaderModel.h"
#include "records/MerchantInfoModel.h"
#include "records/OrderDetailDepartmentModel.h"
#include "records/PrinterModel.h"
#include "records/SecurePaymentLinkModel.h"

#include <cstdint>
#include <cstdlib>

namespace {

template<class R>
void readsBack(const QByteArray &in)
{
    const auto list = records::readList<R>(in);
    if (list) {
        for (const R &r : *list) {
            const auto back = records::readObject<R>(records::toJsonBytes(r));
            if (!back || records::toMap(*back) != records::toMap(r))
                std::abort();
        }
    }
    if (const auto one = records::readObject<R>(in)) {
        const auto back = records::readObject<R>(records::toJsonBytes(*one));
        if (!back || records::toMap(*back) != records::toMap(*one))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    readsBack<BillHeaderModel>(in);            // converted
    readsBack<SecurePaymentLinkModel>(in);     // converted or absent
    readsBack<MerchantInfoModel>(in);          // converted, trimmed, second key
    readsBack<BillDetailModel>(in);            // strict
    readsBack<OrderDetailDepartmentModel>(in); // lenient with defaults, fields left out of the map
    (void)records::readObject<PrinterModel>(in); // optional and date-time
    (void)records::parseDateTime(QString::fromUtf8(in));
    return 0;
}
